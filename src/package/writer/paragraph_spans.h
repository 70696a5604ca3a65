#pragma once
// The tools that decide whether changed paragraphs can be spliced into the opened main part by
// byte span: a lexical scan of a part's paragraphs with their spans by w14:paraId, a count of
// the paragraph start tags of one fragment, and a census of the model's body that counts the
// paragraphs a full write would produce, checks every kept fragment it would replay and copies
// the addressed paragraphs. Only the literal "w" prefix is recognised.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/block_content.h"
#include "model/paragraph.h"
#include "package/writer/element_path.h"

namespace qo::writer {

// A paragraph's start tag begins with this and goes on with a byte that ends the name.
inline constexpr std::string_view kParagraphTagOpening = "<w:p";

struct ParagraphSpanScan {
  // Spans of the paragraph elements carrying each id, in the order the elements close.
  std::unordered_map<std::string, std::vector<ByteSpan>> spans;
  std::uint64_t paragraph_count = 0;
};

// None when the text is not lexically well nested: an unterminated construct, a "</w:p>" with no
// open paragraph, a paragraph left open, or text after the last tag.
std::optional<ParagraphSpanScan> scan_paragraph_spans(std::string_view text);

// The paragraph start tags of one fragment; none when a construct is unterminated.
std::optional<std::uint64_t> count_paragraph_start_tags(std::string_view fragment);

struct PatchCensus {
  std::unordered_set<std::string> addressed_ids;
  std::unordered_map<std::string, std::vector<model::Paragraph>> collected;
  std::uint64_t paragraph_count = 0;
  bool unsafe = false;  // a drawing or shape without an id, or a field running over blocks
  // The place in the count of each paragraph of the blocks themselves (not of a text box inside
  // them), in document order through table cells and block content controls.
  std::vector<std::uint64_t> block_paragraph_places;
  std::uint32_t text_box_depth = 0;
};

// False gives up: a kept fragment fails its check, a text-box block does not read, a chart has
// no drawing.
bool census_blocks(PatchCensus& census, const std::vector<model::BlockContent>& blocks);

}  // namespace qo::writer
