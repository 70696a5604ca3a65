#include "python/thread_storage.h"

#include <cxxabi.h>

namespace qo::python {
namespace {

// The loader allocates a module's thread-locals as one block, so touching this one allocates
// every thread-local of the module.
thread_local volatile unsigned char t_touched = 0;

}  // namespace

void allocate_thread_storage() {
  t_touched = 1;
  // The runtime's exception state, which the first throw on a thread would allocate; kept in a
  // volatile so the call is made although its result is not used.
  [[maybe_unused]] abi::__cxa_eh_globals* volatile globals = abi::__cxa_get_globals();
}

}  // namespace qo::python
