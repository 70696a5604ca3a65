#pragma once
// Runs work on a thread with a 4 MiB stack, the least a host thread may offer an export (more
// under the address sanitizer, whose frames are larger).
#include <functional>

#if defined(__unix__)
#include <pthread.h>
#endif

namespace export_walk_test {

// False when the thread could not be started.
inline bool on_small_stack(const std::function<void()>& work) {
#if defined(__unix__)
#if defined(__SANITIZE_ADDRESS__)
  constexpr std::size_t kStack = 64u << 20;
#else
  constexpr std::size_t kStack = 4u << 20;
#endif
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStack);
  pthread_t thread;
  auto call = [](void* given) -> void* {
    (*static_cast<const std::function<void()>*>(given))();
    return nullptr;
  };
  const bool started = pthread_create(&thread, &attributes, call, const_cast<std::function<void()>*>(&work)) == 0;
  if (started) pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  return started;
#else
  work();
  return true;
#endif
}

}  // namespace export_walk_test
