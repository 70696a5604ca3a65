#pragma once
// Shared pieces of the serializer tests: a context with a fixed seed and clock, and small
// builders of runs and paragraphs.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/inline_node.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "package/writer/serialize/serializer_context.h"

namespace qo::writer::testing {

inline const std::string kZeroSeed(64, '0');
inline constexpr std::string_view kClock = "1970-01-01T00:00:00.000Z";

inline SerializerContext make_context() {
  auto context = SerializerContext::create({kZeroSeed, kClock});
  if (!context) throw std::runtime_error(context.error().message());
  return std::move(*context);
}

inline model::Run text_run(std::string text) {
  model::Run run;
  run.content.push_back(model::run_content::Text{std::move(text), std::nullopt});
  return run;
}

inline model::InlineNode node(model::Run run) { return model::InlineNode(std::move(run)); }

// The text, or the error's message.
template <class Result>
std::string text_or_error(const Result& result) {
  return result ? *result : result.error().message();
}

}  // namespace qo::writer::testing
