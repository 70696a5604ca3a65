#pragma once
// Complex fields that begin in one paragraph and end in a later block of the same container: the
// blocks in between are attached to the field's structured code or result, as further handles
// to the story's own blocks, and the runs that only close such a field are removed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/block_content.h"
#include "model/field.h"
#include "model/paragraph.h"
#include "package/parse_budget.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Field characters of one block child, counted before it is read.
struct BlockFieldScan {
  std::vector<bool> open_separated;  // fields begun here and open at the end, bottom first
  std::uint64_t orphan_separates = 0;
  std::uint64_t orphan_ends = 0;
  bool met_field_char = false;  // any w:fldChar in the subtree, counted or not
};

struct OpenField {
  std::size_t span = 0;
  bool separated = false;
};

struct FieldSpan {
  std::vector<std::size_t> code_blocks;
  std::vector<std::size_t> result_blocks;
  std::size_t start_block = 0;
  std::size_t content_index = 0;
};

// The field bookkeeping of one walk over a container.
struct FieldSpanState {
  std::vector<OpenField> open;
  std::vector<FieldSpan> spans;
};

// Scans the child's subtree for w:fldChar; an orphan separate marks the last open field. A
// subtree without any gives an empty scan and leaves the state as it was.
BlockFieldScan scan_block_fields(const xml::XmlElement& child, FieldSpanState& state);

// Removes as many runs holding only end characters as the block has orphan ends.
void remove_lone_field_ends(model::Paragraph& paragraph, const BlockFieldScan& scan);
bool is_lone_field_end_run(const model::ParagraphContent& item);

// Appends the block, adds it to every open field and opens the fields it leaves open. A block
// joining more than one open field charges one block per extra field.
package::ParseResult record_block_fields(model::BlockContent block, const BlockFieldScan& scan,
                                         std::vector<model::BlockContent>& blocks,
                                         FieldSpanState& state, package::ParseBudget& budget,
                                         std::string_view part);

// Attaches the gathered blocks to their fields, last span first. Blocks carrying blocks are
// written twice per level, so their written weight is charged to the blocks budget.
package::ParseResult finish_field_spans(std::vector<model::BlockContent>& blocks,
                                        FieldSpanState& state, package::ParseBudget& budget,
                                        std::string_view part);

// The field's tree, made first (version 1, display mode "result") when it has none.
model::StructuredFieldTree& ensure_field_tree(model::ComplexField& field);

}  // namespace qo::reader
