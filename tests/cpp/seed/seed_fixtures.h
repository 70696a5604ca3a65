#pragma once
// Small helpers of the seeding tests: JSON fixtures from text, compact texts of results, and a
// thread with a small stack for the depth checks.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>
#include <string_view>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"
#include "edit/seed/story_item.h"

namespace seed_test {

inline qo::json::Value J(std::string_view text) {
  auto tree = qo::json::parse_value(text);
  if (!tree) ADD_FAILURE() << "bad fixture: " << text;
  return tree ? qo::json::Value(tree->root()) : qo::json::Value();
}

inline std::string text_of(const qo::json::Value& value) { return qo::json::to_compact_text(value); }
inline std::string text_of(const qo::json::Object& object) { return qo::json::to_compact_text(qo::json::Value(object)); }

inline std::string mark_names(const std::vector<qo::seed::SeedMark>& marks) {
  std::string out;
  for (const auto& mark : marks) out += (out.empty() ? "" : ",") + mark.name;
  return out;
}

// Runs `work` on a thread with a 4 MiB stack.
inline void on_small_stack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 4u << 20);
  pthread_t thread;
  auto body = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

}  // namespace seed_test
