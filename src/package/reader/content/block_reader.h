#pragma once
// Reading the block children of a story container into the model's blocks.
#include <cstdint>
#include <expected>
#include <vector>

#include "model/block_content.h"
#include "package/reader/fields/field_spans.h"
#include "package/reader/content/read_context.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The blocks of one container, read one child at a time: read_block_content feeds it a whole
// container's children, and the body's come while its part is still being parsed, so both read
// alike. After an error it must not be fed again.
class BlockContentReader {
 public:
  // `depth` is 0 for a story; cells, content controls and text boxes are read one level deeper.
  // `in_header_footer` is true only for header and footer stories. The depth is checked by
  // read_block_content, before any child; a story's depth is within any limit.
  BlockContentReader(const ReadContext& context, std::uint64_t depth, bool in_header_footer)
      : context_(context), depth_(depth), in_header_footer_(in_header_footer) {}

  // Reads the blocks an element child of the container stands for: itself, or the block children
  // of what a transparent wrapper holds (as collect_block_children selects them).
  package::ParseResult add_child(const xml::XmlElement& child);
  // The same for a child known to hold no fldChar element, which its blocks are not searched for.
  package::ParseResult add_child_without_field_chars(const xml::XmlElement& child);
  // Reads one of the container's block children as collect_block_children selects them.
  package::ParseResult add(const xml::XmlElement& element);
  // The blocks, with the fields that span several of them attached.
  std::expected<std::vector<model::BlockContent>, package::DocxParseError> finish();

 private:
  const ReadContext& context_;
  std::uint64_t depth_;
  bool in_header_footer_;
  std::vector<model::BlockContent> blocks_;
  FieldSpanState fields_;
};

// The blocks of a whole container, read by a BlockContentReader; `depth` and `in_header_footer`
// as for it.
std::expected<std::vector<model::BlockContent>, package::DocxParseError> read_block_content(
    const ReadContext& context, const xml::XmlElement& container, std::uint64_t depth,
    bool in_header_footer);

}  // namespace qo::reader
