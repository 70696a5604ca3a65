/*
 * Declares a generator whose public methods each return one finished piece of content by value,
 * from a single inline node to a whole story. The seed fixes the sequence of draws, so a failing
 * story can be built again, and max_depth bounds how far lists nest.
 */
#pragma once
// Random block and inline content for round-trip tests: every kind of every union, absent and
// empty lists, false flags, texts that need escaping and finite numbers of every shape.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/block_content.h"
#include "model/block_sdt.h"
#include "model/inline_node.h"
#include "model/paragraph.h"
#include "model/run_content.h"
#include "model/sdt_properties.h"
#include "model/structured_field.h"
#include "model/table.h"

namespace qo::model::testing {

class ContentGenerator {
 public:
  explicit ContentGenerator(std::uint32_t seed, int max_depth = 3) : rng_(seed), max_depth_(max_depth) {}

  std::vector<BlockContent> story();
  BlockContent block();
  Paragraph paragraph();
  ParagraphContent paragraph_item();
  InlineNode inline_node();
  RunContent run_content();
  SdtProperties sdt_properties();

 private:
  // Counts one level for as long as it lives, so leaving the scope on any path restores depth_. It
  // has to be a named local: a temporary would end at once and count nothing.
  struct Descend {
    explicit Descend(int& depth) : depth_(depth) { ++depth_; }
    ~Descend() { --depth_; }
    int& depth_;
  };

  bool coin() { return std::uniform_int_distribution<int>(0, 1)(rng_) == 1; }
  // Gives 0 to count - 1, so count must be at least 1.
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
  bool deeper_allowed() const { return depth_ < max_depth_; }
  int list_length() { return deeper_allowed() ? pick(3) : 0; }

  std::string text();
  double number();
  std::optional<std::string> maybe_text() { return coin() ? std::optional(text()) : std::nullopt; }
  std::optional<double> maybe_number() { return coin() ? std::optional(number()) : std::nullopt; }
  // Absent half of the time, otherwise true or false, a quarter each.
  std::optional<bool> maybe_flag() { return coin() ? std::optional(coin()) : std::nullopt; }
  model::Chart chart();

  Run run();
  std::vector<Run> runs();
  std::vector<InlineNode> inline_nodes();
  std::vector<BlockContent> blocks();
  StructuredFieldContent structured_content();
  StructuredFieldTree structured_tree();
  TrackedChangeInfo tracked_change_info();
  TextFormatting text_formatting();
  FieldFormData form_data();
  Table table();
  BlockSdt block_sdt();
  RawInlineXml raw_xml();

  std::mt19937 rng_;
  int max_depth_;
  int depth_ = 0;
};

}  // namespace qo::model::testing
