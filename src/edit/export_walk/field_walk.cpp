/*
 * Turns the stored payload of a field into a FieldInline whose cached result is a list of blocks,
 * a list of inlines or missing. walk_field parses the field data, picks out the result values and
 * chooses among the three. Values that are more than plain text go through
 * walk_field_result_blocks, which wraps them in a paragraph, seeds a session with it and runs the
 * ordinary block walk there. That nested walk shares the walker, so budgets, diagnostics and the
 * stop state carry over. The reanchor functions replace the anchors throughout a finished tree
 * with that of its holder.
 */
#include <algorithm>
#include <map>
#include <utility>

#include "common/ascii.h"
#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "common/white_space.h"
#include "edit/export_walk/block_anchors.h"
#include "edit/export_walk/inline_objects.h"
#include "edit/export_walk/walk_values.h"

namespace qo::structured {

namespace field_walking {

// The pointer goes into the payload's own storage, so it holds only while the payload is left
// unchanged.
const crdt::Any* field_entry(const ObjectPayload& payload, std::string_view key) {
  auto found = payload.find(std::string(key));
  return found != payload.end() ? &found->second : nullptr;
}

// Absent and non-text entries both give null, so callers cannot tell the two apart.
const crdt::AnyText* field_string(const ObjectPayload& payload, std::string_view key) {
  const auto* value = field_entry(payload, key);
  return value != nullptr ? value->if_text() : nullptr;
}

// Accepts a value of whatever shape: a non-object, a missing type or a type that is not a string
// answers false, so callers can test raw parsed data directly.
bool json_type_is(const json::Value& value, std::string_view type) {
  if (!value.is_object()) return false;
  const auto* member = value.find("type");
  return member != nullptr && member->is_string() && member->as_string() == type;
}

const json::Value* array_member(const json::Value& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  const auto* member = value.find(key);
  return member != nullptr && member->is_array() ? member : nullptr;
}

// A field whose instruction is a number and that lists the ids of the blocks of its result.
bool is_block_result(const std::string& instruction, const crdt::Any* result_blocks) {
  // An instruction of "12" with one listed block qualifies; "PAGE 1" or an empty block list does
  // not. The emptiness test on the instruction is needed because all_of is true for an empty
  // range.
  const auto trimmed = trim_white_space(instruction);
  const auto* blocks = result_blocks != nullptr ? result_blocks->if_array() : nullptr;
  return !trimmed.empty() && std::ranges::all_of(trimmed, is_ascii_digit) &&
         blocks != nullptr && !blocks->empty();
}

// Without a record the payload alone decides, through its hasCachedResult flag or a present
// resultProjection. With a record the flag is not consulted: a non-null structuredResult, a
// non-empty fieldResult or a simple field with content counts, and a projection still suffices by
// itself.
bool record_has_result(const json::Value* record, const ObjectPayload& payload) {
  const bool projected = is_present(field_entry(payload, "resultProjection"));
  if (record == nullptr) {
    const auto* cached = field_entry(payload, "hasCachedResult");
    return (cached != nullptr && cached->is(crdt::Any::Kind::Boolean) && cached->as_boolean()) || projected;
  }
  if (!record->is_object()) return projected;
  const auto* structured = record->find("structuredResult");
  const auto* flat = array_member(*record, "fieldResult");
  return (structured != nullptr && !structured->is_null()) || (flat != nullptr && !flat->as_array().empty()) ||
         (json_type_is(*record, "simpleField") && simple_field_has_content(*record)) || projected;
}

// The pointers refer into the record's tree, which must outlive the list. A null record gives an
// empty list.
std::vector<const json::Value*> result_values(const json::Value* record) {
  std::vector<const json::Value*> values;
  if (record == nullptr) return values;
  // A field's own result runs ("content", "fieldResult") leave out the fields and links nested
  // in its result; its structured result holds them all, in order.
  const json::Value* list = nullptr;
  // An inline array in the structured result wins even when it is empty; the flat lists are read
  // only when there is no such array.
  if (const auto* inline_result = json::json_pointer(*record, "/structuredResult/inline");
      inline_result != nullptr && inline_result->is_array()) {
    list = inline_result;
  } else {
    list = array_member(*record, json_type_is(*record, "simpleField") ? "content" : "fieldResult");
  }
  if (list != nullptr) {
    for (const auto& value : list->as_array()) values.push_back(&value);
  }
  return values;
}

// Walks the gathered values together as one field result and appends the inlines made. The list is
// emptied whether or not the walk gave a block, so the caller can gather the next run in it.
void append_walked(ExportWalker& walker, const StoryWalkContext& context, std::vector<const json::Value*>& values,
                   const Anchor& anchor, std::uint64_t depth, std::vector<Inline>& inlines) {
  if (values.empty()) return;
  if (auto block = walk_field_result_blocks(walker, context, values, anchor, depth, FieldResultMode::Inline)) {
    for (auto& made : take_paragraph_inlines(*block)) inlines.push_back(std::move(made));
  }
  values.clear();
}

// The result the inline walker prepared from the paragraph's text, with the values it could not
// show (nested simple fields and hyperlinks) walked as field results between its groups.
std::vector<Inline> projected_result(ExportWalker& walker, const StoryWalkContext& context,
                                     const std::vector<const json::Value*>& values,
                                     std::vector<std::pair<std::uint32_t, std::vector<Inline>>> carried,
                                     const InlineTemplate& template_parts, std::uint64_t depth) {
  // Groups that share a position are joined in carried order: entries at 0, 2 and 0 again become
  // one group at 0 and one at 2.
  std::map<std::uint64_t, std::vector<Inline>> groups;
  for (auto& [position, inlines] : carried) {
    auto& group = groups[position];
    for (auto& made : inlines) group.push_back(std::move(made));
  }
  std::vector<Inline> result;
  std::vector<const json::Value*> run;
  for (std::size_t position = 0; position < values.size(); ++position) {
    const json::Value& value = *values[position];
    if (!json_type_is(value, "simpleField") && !json_type_is(value, "hyperlink")) {
      run.push_back(&value);
      continue;
    }
    append_walked(walker, context, run, template_parts.anchor, depth, result);
    if (auto group = groups.find(position); group != groups.end()) {
      for (auto& made : group->second) {
        reanchor_inline(made, template_parts.anchor);
        result.push_back(std::move(made));
      }
    }
  }
  // Values gathered since the last flush have nothing after them to set off their walk, so it
  // happens here.
  append_walked(walker, context, run, template_parts.anchor, depth, result);
  return coalesce_text_inlines(std::move(result));
}

// Takes a short way when the display text can stand for the whole result: no values at all, or a
// single run of plain text. That makes one text inline with the field's own marks and link and
// seeds no session. Other values are walked, and a walk without a block leaves the result empty.
std::vector<Inline> direct_result(ExportWalker& walker, const StoryWalkContext& context,
                                  const std::vector<const json::Value*>& values, const std::string& display,
                                  const InlineTemplate& template_parts, std::uint64_t depth) {
  const bool display_text =
      values.empty() || (values.size() == 1 && json_type_is(*values[0], "run") &&
                         array_member(*values[0], "content") != nullptr &&
                         is_plain_text_run(array_member(*values[0], "content")->as_array()));
  std::vector<Inline> result;
  if (display_text) {
    // Room is reserved before the inline is built: a display text of 10 bytes reserves 58. An
    // empty one reserves nothing and leaves the result empty, which the caller still stores as an
    // InlineResult and not as a missing one.
    if (display.empty() || !reserve_inline_text_bytes(walker, saturating_sum(display.size(), 48))) return result;
    result.push_back(Inline{"", effective_anchor(context, template_parts.anchor), template_parts.marks,
                            template_parts.link, {}, InlineKind{TextInline{display}}});
    return result;
  }
  if (auto block = walk_field_result_blocks(walker, context, values, template_parts.anchor, depth,
                                            FieldResultMode::Inline)) {
    result = take_paragraph_inlines(*block);
  }
  return result;
}

}  // namespace field_walking

bool simple_field_has_content(const json::Value& record) {
  const auto* content = field_walking::array_member(record, "content");
  return content != nullptr && !content->as_array().empty();
}

// An empty list passes, as all_of does on an empty range. An empty text or one holding a tab
// fails, and direct_result then walks the run instead of copying the display text into a single
// inline.
bool is_plain_text_run(const json::Array& items) {
  return std::ranges::all_of(items, [](const json::Value& item) {
    if (!field_walking::json_type_is(item, "text")) return false;
    const auto* text = item.find("text");
    return text != nullptr && text->is_string() && !text->as_string().empty() &&
           text->as_string().find('\t') == std::string_view::npos;
  });
}

// The bytes stay in the pending total even when the answer is false. A walker already stopped on
// entry gets false whatever the budget check says.
bool reserve_inline_text_bytes(ExportWalker& walker, std::uint64_t bytes) {
  const bool was_stopped = walker.stopped;
  walker.pending_bytes = saturating_sum(walker.pending_bytes, bytes);
  return budget_allows(walker) && !was_stopped;
}

// The cases are tried in a fixed order: block result, no result, carried inlines, direct result. A
// block-result field therefore gets a BlocksResult, possibly an empty one, even when the record
// shows no result, and raises no missing-result warning.
FieldInline walk_field(ExportWalker& walker, StoryWalkContext& context, const ObjectPayload& payload,
                       const InlineTemplate& template_parts, std::uint64_t depth) {
  using namespace field_walking;
  FieldInline field{any_as_text(field_entry(payload, "fieldType")).value_or(""),
                    any_as_text(field_entry(payload, "instruction")).value_or(""), CachedResult{MissingResult{}},
                    false, false};
  const crdt::AnyText* display_entry = field_string(payload, "displayText");
  const std::string display = display_entry != nullptr ? display_entry->str() : std::string();
  const crdt::AnyText* data = field_string(payload, "fieldData");

  // The larger of the two sizes is measured, not their sum, and before parsing, so that field data
  // beyond the allowance is not built into a tree. The field returned then keeps its MissingResult
  // and raises none of the diagnostics below.
  if (!walker.read_fits(std::max<std::uint64_t>(display.size(), data != nullptr ? data->size() : 0))) {
    walker.stop_oversized();
    return field;
  }

  std::optional<json::ValueTree> parsed;
  if (data != nullptr) {
    // Data that does not parse is treated like absent data: the record stays null, and the
    // payload's entries and the display text decide.
    if (auto tree = json::parse_value(*data)) parsed = std::move(*tree);
  }
  const json::Value* record = parsed ? &parsed->root() : nullptr;
  const bool has_result = record_has_result(record, payload);
  // These point into `parsed`, which has to stay in place until the result is built.
  const auto values = result_values(record);
  // Taken off the walker before any nested walk, which shares the walker and could otherwise give
  // these inlines to a field inside this one's result.
  auto carried = std::exchange(walker.inline_carry, std::nullopt);

  if (is_block_result(field.instruction, field_entry(payload, "fieldResultBlocks"))) {
    BlocksResult blocks;
    if (!values.empty()) {
      if (auto block = walk_field_result_blocks(walker, context, values, template_parts.anchor, depth,
                                                FieldResultMode::Blocks)) {
        blocks.blocks.push_back(std::move(*block));
      }
    }
    field.cached_result = CachedResult{std::move(blocks)};
  } else if (!has_result) {
    field.cached_result = CachedResult{MissingResult{}};
  } else if (carried) {
    field.cached_result =
        CachedResult{InlineResult{projected_result(walker, context, values, std::move(*carried), template_parts, depth)}};
  } else {
    field.cached_result =
        CachedResult{InlineResult{direct_result(walker, context, values, display, template_parts, depth)}};
  }

  const std::string label = field.field_type.empty() ? "A field" : field.field_type + " field";
  add_diagnostic(walker, DiagnosticCode::FieldCachedResult, Severity::Info, template_parts.anchor,
                 label + " is exported with its cached result and is not evaluated.");
  if (std::holds_alternative<MissingResult>(field.cached_result->kind)) {
    add_diagnostic(walker, DiagnosticCode::MissingFieldResult, Severity::Warning, template_parts.anchor,
                   label + " has no cached result.");
  }
  field.dirty = attribute_is_on(field_entry(payload, "dirty"));
  field.locked = attribute_is_on(field_entry(payload, "fldLock"));
  return field;
}

// Gives the first paragraph, heading or list item that the walk makes of the values, or nothing
// when the nesting is too deep, the session cannot be seeded or no such block comes out. The
// nested walk runs at `depth` + 1, so a call at kMaxNestingDepth itself is already refused.
std::optional<Block> walk_field_result_blocks(ExportWalker& walker, const StoryWalkContext& context,
                                              const std::vector<const json::Value*>& values, const Anchor& anchor,
                                              std::uint64_t depth, FieldResultMode mode) {
  if (depth + 1 > kMaxNestingDepth) {
    add_diagnostic(walker, DiagnosticCode::UnsupportedContent, Severity::Warning, anchor,
                   "A field result nested more than " + std::to_string(kMaxNestingDepth) +
                       " levels deep is not exported.");
    return std::nullopt;
  }
  // The counter gives each walked result its own story name, field:0 and then field:1; a result
  // refused for its depth uses up no number.
  const std::string story = "field:" + std::to_string(walker.field_result_counter++);

  json::Object formatting;
  formatting.insert_or_assign("styleId", context.paragraph_style ? json::Value(*context.paragraph_style) : json::Value());
  json::Array content;
  // Copied and not moved, since the values belong to the caller's parsed record.
  for (const auto* value : values) content.push_back(*value);
  json::Object paragraph;
  paragraph.insert_or_assign("type", json::Value("paragraph"));
  paragraph.insert_or_assign("formatting", json::Value(std::move(formatting)));
  paragraph.insert_or_assign("content", json::Value(std::move(content)));
  const json::Value blocks[] = {json::Value(std::move(paragraph))};

  auto seeded = seed_story_session(walker, story, blocks);
  if (!seeded) {
    add_diagnostic(walker, DiagnosticCode::UnsupportedContent, Severity::Warning, anchor,
                   "The field's cached result could not be read.");
    return std::nullopt;
  }

  const std::uint64_t pending_blocks = walker.pending_blocks;
  // An inline result only borrows its paragraph as a wrapper, so the block allowance is raised
  // during the walk and the pending block count is put back after it. The pending bytes are not
  // put back, because the inlines do end up in the content.
  if (mode == FieldResultMode::Inline) ++walker.pending_block_allowance;
  ++walker.session_depth;
  // The enclosing block's anchor is preferred, then the session's; the field's own is the last
  // resort.
  const Anchor& session_anchor = context.block_anchor     ? *context.block_anchor
                                 : context.session_anchor ? *context.session_anchor
                                                          : anchor;
  std::vector<PendingBlock> records;
  {
    // The nested session reads the seeded document and starts with list state of its own, apart
    // from the lists of the surrounding story.
    SessionContext nested(*(*seeded)->session_document);
    ListState lists = make_list_state(walker);
    const BlockWalkRequest request{story, *seeded, session_anchor, context.source_part, depth + 1, false};
    records = walk_blocks(walker, nested, request, lists);
  }
  --walker.session_depth;
  if (mode == FieldResultMode::Inline) {
    --walker.pending_block_allowance;
    walker.pending_blocks = pending_blocks;
  }

  for (auto& record : records) {
    // Diagnostics are handed over before the block is looked at, so that a record carrying
    // diagnostics only still delivers them.
    for (auto& diagnostic : record.block_diagnostics) walker.pending_diagnostics.push_back(std::move(diagnostic));
    if (!record.block) continue;
    const auto& kind = record.block->kind.kind;
    if (std::holds_alternative<ParagraphBlock>(kind) || std::holds_alternative<HeadingBlock>(kind) ||
        std::holds_alternative<ListItemBlock>(kind)) {
      // The explicit move is needed: a member reached through a reference is not moved implicitly
      // on return.
      return std::move(record.block);
    }
  }
  return std::nullopt;
}

// Leaves the block with a moved-from list, so it is meant for blocks about to be discarded. Kinds
// other than these three give an empty list.
std::vector<Inline> take_paragraph_inlines(Block& block) {
  auto& kind = block.kind.kind;
  if (auto* paragraph = std::get_if<ParagraphBlock>(&kind)) return std::move(paragraph->paragraph.inlines);
  if (auto* heading = std::get_if<HeadingBlock>(&kind)) return std::move(heading->paragraph.inlines);
  if (auto* item = std::get_if<ListItemBlock>(&kind)) return std::move(item->paragraph.inlines);
  return {};
}

// Goes down through controls and field results, so that no nested inline keeps an anchor of its
// own. It reads a field's cached result without testing for one, relying on walk_field to fill it
// on every path.
void reanchor_inline(Inline& made, const Anchor& anchor) {
  made.anchor = anchor;
  if (auto* control = std::get_if<ControlInline>(&made.kind.kind)) {
    for (auto& nested : control->inlines) reanchor_inline(nested, anchor);
  } else if (auto* field = std::get_if<FieldInline>(&made.kind.kind)) {
    if (auto* inlines = std::get_if<InlineResult>(&field->cached_result->kind)) {
      for (auto& nested : inlines->inlines) reanchor_inline(nested, anchor);
    } else if (auto* blocks = std::get_if<BlocksResult>(&field->cached_result->kind)) {
      for (auto& nested : blocks->blocks) reanchor_block(nested, anchor);
    }
  }
}

// The block holds one kind at a time, so at most one of the three tests sets `inlines`; tables and
// controls are handled by recursion instead.
void reanchor_block(Block& block, const Anchor& anchor) {
  block.anchor = anchor;
  auto& kind = block.kind.kind;
  std::vector<Inline>* inlines = nullptr;
  if (auto* paragraph = std::get_if<ParagraphBlock>(&kind)) inlines = &paragraph->paragraph.inlines;
  if (auto* heading = std::get_if<HeadingBlock>(&kind)) inlines = &heading->paragraph.inlines;
  if (auto* item = std::get_if<ListItemBlock>(&kind)) inlines = &item->paragraph.inlines;
  if (inlines != nullptr) {
    for (auto& made : *inlines) reanchor_inline(made, anchor);
  } else if (auto* table = std::get_if<TableBlock>(&kind)) {
    for (auto& row : table->table.rows) {
      for (auto& cell : row.cells) {
        // A cell carries an anchor besides those of its blocks, so both have to be replaced.
        cell.anchor = anchor;
        for (auto& nested : cell.blocks) reanchor_block(nested, anchor);
      }
    }
  } else if (auto* control = std::get_if<ControlBlock>(&kind)) {
    for (auto& nested : control->blocks) reanchor_block(nested, anchor);
  }
}

}  // namespace qo::structured
