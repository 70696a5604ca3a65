#pragma once
// The parts of inlines that the paragraph and content-control walkers share: revisions and links
// read from chunk attributes, formatting marks of run formatting records, inlines for source
// content the editing document does not hold, the cuts of a chunk's text at source items and
// tabs, and the merge of neighbouring text inlines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "edit/crdt/any.h"
#include "edit/export_walk/export_walker.h"
#include "edit/export_walk/story_walk_context.h"
#include "edit/structured/inline.h"

namespace qo::structured {

using MoveKeys = std::unordered_set<std::string>;

Revision revision_from_attribute(const crdt::Any& value, bool insertion, const MoveKeys* move_keys);
std::optional<Link> link_from_attribute(const crdt::Any* value);

// A run formatting record's value for a mark: for "subscript" and "superscript" true when
// `vertAlign` names them, else the record's own entry.
std::optional<crdt::Any> mark_attribute(const crdt::AnyMap* formatting, std::string_view name);
std::vector<FormattingMark> formatting_marks(const crdt::AnyMap* formatting);

// The inline of a source item: an unsupported element with its warning, or a break unless the
// view leaves its revision out. Charged to the byte budget.
std::optional<Inline> source_item_inline(ExportWalker& walker, const Anchor& anchor, const SourceItem& item);

// The text cut at the first character boundary with at least `units` UTF-16 code units before it.
std::pair<std::string_view, std::string_view> cut_text_at(std::string_view text, std::uint32_t units);
// The pieces between tab characters; piece n > 0 has a tab before it.
std::vector<std::string_view> split_at_tabs(std::string_view text);
std::uint32_t utf16_units(std::string_view utf8);

std::vector<Inline> coalesce_text_inlines(std::vector<Inline> inlines);

// "ins" or "del", then id, author and date, each after U+0001.
std::string move_key(bool insertion, const Revision& revision);

}  // namespace qo::structured
