#pragma once
// Thread-local storage allocated ahead of need.

namespace qo::python {

// Allocates, for the calling thread, the thread-local storage of this module and of the C++
// runtime it loads. A library loaded at run time gets that storage on its first touch in each
// thread, and the loader ends the whole process when that allocation fails; touched at import,
// the first call under memory pressure (whose bad_alloc needs the runtime's exception state)
// raises MemoryError instead.
void allocate_thread_storage();

}  // namespace qo::python
