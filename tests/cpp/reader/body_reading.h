#pragma once
// A reading context over test-owned tables, for calling the body readers on parsed fragments,
// and small accessors for the records they return.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/block_sdt.h"
#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"
#include "model/paragraph.h"
#include "model/table.h"
#include "package/reader/content/block_reader.h"
#include "package/reader/numbering/list_rendering_pool.h"
#include "package/reader/content/read_context.h"
#include "reader/reader_fragment.h"

namespace qo::reader::testing {

class BodyReading {
 public:
  explicit BodyReading(package::ParseLimits limits = {}) : limits_(limits), budget_(limits_) {}

  // Each context gets a lookup over `numbering` as it is now, so that tests may change it between
  // reads; earlier contexts keep theirs.
  ReadContext context() {
    const NumberingLookup& numbering_lookup = numbering_lookups_.emplace_back(numbering);
    return {images_,        media_warnings_, charts_,  diagrams_,  diagram_warnings_,
            budget_,        text_id_state,   "word/document.xml", relationships,
            theme_,         styles,          nullptr,  numbering_lookup, nullptr,
            &list_renderings_};
  }

  // The blocks of the fragment's root element read as a story.
  std::expected<std::vector<model::BlockContent>, package::DocxParseError> blocks(std::string_view xml) {
    Fragment fragment(xml);
    return read_block_content(context(), fragment.root(), 0, false);
  }

  std::string error(std::string_view xml) {
    auto read = blocks(xml);
    return read ? "read" : read.error().message();
  }

  package::ParseBudget& budget() { return budget_; }

  RelationshipMap relationships;
  StyleTable styles;
  model::NumberingDefinitions numbering;
  TextIdState text_id_state{1u};

 private:
  package::ParseLimits limits_;
  package::ParseBudget budget_;
  ImagePartTable images_;
  std::vector<std::string> media_warnings_;
  ChartPartMap charts_;
  DiagramParts diagrams_;
  std::vector<std::string> diagram_warnings_;
  model::Theme theme_;
  std::deque<NumberingLookup> numbering_lookups_;
  ListRenderingPool list_renderings_;
};

inline const model::Paragraph& paragraph_at(const std::vector<model::BlockContent>& blocks,
                                            std::size_t index) {
  const auto* handle = blocks.at(index).get_if<model::Paragraph>();
  if (handle == nullptr) throw std::runtime_error("block is not a paragraph");
  return handle->get();
}

inline const model::InlineNode& node_at(const model::Paragraph& paragraph, std::size_t index) {
  return std::get<model::InlineNode>(paragraph.content.at(index));
}

// The text and tab items of a run, a tab written as "\t".
inline std::string run_text(const model::Run& run) {
  std::string text;
  for (const model::RunContent& item : run.content) {
    if (const auto* t = std::get_if<model::run_content::Text>(&item)) text += t->text;
    if (std::holds_alternative<model::run_content::Tab>(item)) text += '\t';
  }
  return text;
}

inline std::string runs_text(const std::vector<model::Run>& runs) {
  std::string text;
  for (const model::Run& run : runs) text += run_text(run);
  return text;
}

// A w:p of the given inner markup.
inline std::string para(std::string_view inner) { return "<w:p>" + std::string(inner) + "</w:p>"; }
inline std::string text_run(std::string_view text) {
  return "<w:r><w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r>";
}
inline std::string field_char(std::string_view type) {
  return "<w:r><w:fldChar w:fldCharType=\"" + std::string(type) + "\"/></w:r>";
}
inline std::string instr(std::string_view text) {
  return "<w:r><w:instrText xml:space=\"preserve\">" + std::string(text) + "</w:instrText></w:r>";
}

}  // namespace qo::reader::testing
