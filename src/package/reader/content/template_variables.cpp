/*
 * Finds the {name} placeholders in text and returns each distinct name once, in order of first
 * appearance. collect_template_variables walks paragraphs and table cells and feeds each
 * paragraph's text to add_placeholders, which extract_placeholders uses directly on a single text.
 * Both gather into a NameList, emptied once at the end.
 */
#include "package/reader/content/template_variables.h"

#include <unordered_set>

#include "common/ascii.h"
#include "model/paragraph.h"
#include "model/table.h"
#include "package/reader/content/paragraph_plain_text.h"

namespace qo::reader {
namespace {

bool is_placeholder_name(std::string_view text) {
  if (text.empty() || !(is_ascii_letter(text.front()) || text.front() == '_')) return false;
  for (char c : text.substr(1)) {
    if (!(is_ascii_alphanumeric(c) || c == '_' || c == '-' || c == '.')) return false;
  }
  return true;
}

class NameList {
 public:
  // The set decides whether a name is new, and the vector keeps the order, which the set would
  // lose.
  void add(std::string_view name) {
    if (seen_.emplace(name).second) names_.emplace_back(name);
  }
  // Moves the names out while the set still remembers them, so this must be the last call on the
  // list.
  std::vector<std::string> take() { return std::move(names_); }

 private:
  std::unordered_set<std::string> seen_;
  std::vector<std::string> names_;
};

// Between one "}" and the resume point only the last "{" can open a name (a name holds no
// braces), so each "}" is tried once against that "{": linear in the text.
void add_placeholders(std::string_view text, NameList& names) {
  std::size_t position = 0;
  while (true) {
    const std::size_t open = text.find('{', position);
    if (open == std::string_view::npos) return;
    const std::size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) return;
    // In "{a{b}" the first "{" is at 0, the "}" at 4 and the last "{" before it at 2, so the
    // candidate is "b". The search cannot fail, since `open` lies before `close`.
    const std::size_t last_open = text.rfind('{', close);
    const std::string_view candidate = text.substr(last_open + 1, close - last_open - 1);
    if (is_placeholder_name(candidate)) names.add(candidate);
    position = close + 1;
  }
}

// Calls itself for the blocks of each table cell, so its stack use grows with the nesting of
// tables.
void collect_in_blocks(const std::vector<model::BlockContent>& blocks, NameList& names) {
  for (const model::BlockContent& block : blocks) {
    if (const auto* paragraph = block.get_if<model::Paragraph>()) {
      // Most paragraphs hold no "{", and then name no placeholder: their text is not built.
      const auto& content = paragraph->get().content;
      if (plain_text_contains(content, '{')) add_placeholders(paragraph_plain_text(content), names);
    } else if (const auto* table = block.get_if<model::Table>()) {
      for (const model::TableRow& row : table->get().rows) {
        for (const model::TableCell& cell : row.cells) collect_in_blocks(cell.content, names);
      }
    }
  }
}

}  // namespace

std::vector<std::string> collect_template_variables(const std::vector<model::BlockContent>& blocks) {
  NameList names;
  collect_in_blocks(blocks, names);
  return names.take();
}

// A reference such as &#123; also stands for "{". The test may say true for text without
// variables, which costs just a scan.
bool may_name_template_variables(std::string_view part_xml) {
  return part_xml.find('{') != std::string_view::npos || part_xml.find("&#") != std::string_view::npos;
}

std::vector<std::string> extract_placeholders(std::string_view text) {
  NameList names;
  add_placeholders(text, names);
  return names.take();
}

}  // namespace qo::reader
