#pragma once
// One unit of block-level content in the structured export: a paragraph, heading, list item,
// table, block content control, section break, break, or an element the export does not
// represent. The kind's keys stand in the block's object beside "id" and "anchor".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/owned_box.h"
#include "edit/structured/anchor.h"
#include "edit/structured/control_metadata.h"
#include "edit/structured/heading_info.h"
#include "edit/structured/inline.h"
#include "edit/structured/inline_marks.h"
#include "edit/structured/list_info.h"
#include "edit/structured/table.h"

namespace qo::structured {

struct ParagraphData {
  std::optional<std::string> style_id;
  std::vector<Inline> inlines;
  friend bool operator==(const ParagraphData&, const ParagraphData&) = default;
};

// How the section after a section break starts.
enum class SectionBreakKind : std::uint8_t { Continuous, NextPage, NextColumn, OddPage, EvenPage };

struct ParagraphBlock {
  ParagraphData paragraph;
  friend bool operator==(const ParagraphBlock&, const ParagraphBlock&) = default;
};
struct HeadingBlock {
  ParagraphData paragraph;
  HeadingInfo heading;
  friend bool operator==(const HeadingBlock&, const HeadingBlock&) = default;
};
// A list item's numbering and a control's metadata are boxed: a block is as large as its largest
// kind, and most blocks are plain paragraphs.
struct ListItemBlock {
  ParagraphData paragraph;
  OwnedBox<ListInfo> list = ListInfo{};  // always present
  std::optional<HeadingInfo> heading;
  friend bool operator==(const ListItemBlock&, const ListItemBlock&) = default;
};
struct TableBlock {
  TableData table;
  friend bool operator==(const TableBlock&, const TableBlock&) = default;
};
// `story` is the story holding the control's content; absent where the export walks a copy.
struct ControlBlock {
  OwnedBox<ControlMetadata> control = ControlMetadata{};  // always present
  std::optional<std::string> story;
  std::vector<Block> blocks;
  friend bool operator==(const ControlBlock&, const ControlBlock&);
};
// `section_index` is the position of the section that begins after the break.
struct SectionBreakBlock {
  std::uint32_t section_index = 0;
  SectionBreakKind break_type = SectionBreakKind::NextPage;
  friend bool operator==(const SectionBreakBlock&, const SectionBreakBlock&) = default;
};
struct BreakBlock {
  BreakKind break_type = BreakKind::Page;
  friend bool operator==(const BreakBlock&, const BreakBlock&) = default;
};
struct UnsupportedBlock {
  std::string element;  // the qualified name of the source element
  friend bool operator==(const UnsupportedBlock&, const UnsupportedBlock&) = default;
};

struct BlockKind {
  // In the order of the kinds' positions.
  using Kind = std::variant<ParagraphBlock, HeadingBlock, ListItemBlock, TableBlock, ControlBlock,
                            SectionBreakBlock, BreakBlock, UnsupportedBlock>;
  Kind kind;
  friend bool operator==(const BlockKind&, const BlockKind&) = default;
};

struct Block {
  std::string id;  // opaque to readers
  Anchor anchor;
  BlockKind kind;

  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;
  // From JSON text: only "kind" and the kind's keys are buffered; the anchor's kind must be a
  // name.
  static json::Result<Block> deserialize(std::string_view text);

  friend bool operator==(const Block&, const Block&) = default;
};

// Reads an array of blocks from JSON text or from buffered content.
json::Result<std::vector<Block>> read_block_list(std::string_view text);
json::Result<std::vector<Block>> read_block_list(const json::Content& value);

}  // namespace qo::structured
