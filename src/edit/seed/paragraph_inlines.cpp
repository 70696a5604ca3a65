/*
 * Walks a paragraph's content nodes from first to last and turns them into story items, break
 * records, raw markers and the attributes of the paragraph's mark. One walk state passes through
 * every step, so open comments, item counts and run boundary records all follow the same node
 * order. The mark is built after the walk, because bookmark offsets need the finished items and
 * their counts. Given a document arena, the mark and boundary records are built as held values;
 * when one cannot be held, the paragraph is walked again in the JSON form.
 */
#include "edit/seed/paragraph_inlines.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "common/ascii.h"
#include "common/json/value_ops.h"
#include "common/small_vector.h"
#include "common/white_space.h"
#include "edit/seed/break_records.h"
#include "edit/seed/field_payload.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/hyperlinks.h"
#include "edit/seed/inline_markers.h"
#include "edit/seed/inline_objects.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/open_comments.h"
#include "edit/seed/paragraph_attributes.h"
#include "edit/seed/runs.h"
#include "edit/seed/seeding_helpers.h"

namespace qo::seed {
namespace {

using json::Object;
using json::Value;

struct InlineWalk {
  const SeedStyleContext& context;
  const CanonicalTexts& texts;
  const Value* base;  // the paragraph's base run formatting
  SeededParagraph out;
  OpenComments open_comments;
  // With an arena the vector stays empty and only its presence counts: the records themselves are
  // in `held_boundaries`, which are ignored once this is reset.
  std::optional<std::vector<Value>> boundaries = std::vector<Value>{};  // none once dropped
  // Held in place for a paragraph of a few nodes, as most are, instead of allocated for each.
  SmallVector<std::uint64_t, 16> item_counts{};
  // Given the document's arena, the boundary records are built there instead, until a value
  // the document cannot hold leaves them unheld.
  crdt::ValueArena* values = nullptr;
  // Where the held boundary records are built: `values`, or an arena of the paragraph's own
  // when its mark does not keep them.
  crdt::ValueArena* boundary_values = nullptr;
  SmallVector<crdt::Any, 16> held_boundaries{};
  // Set when a run's record has a value the document cannot hold. The walk still finishes, but its
  // result is thrown away for the JSON form.
  bool unheld = false;

  // The test is on capacity, not size: room reserved before the walk is filled rather than
  // replaced by the storage of the first batch.
  void append(std::vector<StoryItem> items) {
    if (out.items.capacity() == 0) {
      out.items = std::move(items);
      return;
    }
    for (StoryItem& item : items) out.items.push_back(std::move(item));
  }
  // Overwrites the comment of every item, also with none when no range is open.
  void append_with_comment(std::vector<StoryItem> items, const std::optional<std::string>& comment) {
    for (StoryItem& item : items) item.comment = comment;
    append(std::move(items));
  }
};

// Moves are told apart from plain changes only by `isMovePair`: "moveFrom" gives a "deletion" mark
// with it true, "deletion" the same mark with it false. Without `info` the three copied attributes
// are null.
SeedMark change_mark(const Value& node, std::string_view type) {
  const Value* info = node.find("info");
  const bool insertion = type == "insertion" || type == "moveTo";
  return {insertion ? "insertion" : "deletion",
          {{"revisionId", copy_or_null(member(info, "id"))},
           {"author", copy_or_null(member(info, "author"))},
           {"date", copy_or_null(member(info, "date"))},
           {"isMovePair", Value(type == "moveTo" || type == "moveFrom")}}};
}

StoryItem field_embed_of(const Value& field, const InlineWalk& walk) {
  FieldPayload made = seed_field_payload(field, walk.base, walk.texts);
  return embed_item("field", std::move(made.payload), std::move(made.marks), std::nullopt, 1);
}

// Empty text is not a number, so a blank instruction does not count as numeric in seed_field.
bool is_all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_ascii_digit);
}

std::span<const Value> structured_inlines(const Value& field, std::string_view key) {
  const Value* holder = object_member(&field, key);
  return holder != nullptr ? array_member(*holder, "inline") : std::span<const Value>();
}

// A field becomes either one embed or, when its structured parts hold simple fields or hyperlinks,
// the items of those parts followed by the field's own embed. `ordinal` is the node's place in the
// paragraph and ties the two together.
void seed_field(const Value& node, std::string_view type, std::uint64_t ordinal, InlineWalk& walk) {
  const auto results = structured_inlines(node, "structuredResult");
  const auto codes = structured_inlines(node, "structuredCode");
  std::vector<std::pair<const Value*, std::int64_t>> entries;
  // Code entries are tagged from -1 downwards and result entries from 0 upwards, so one number
  // tells both the list and the place in it: two codes and two results give -1, -2, 0, 1.
  for (std::size_t k = 0; k < codes.size(); ++k) entries.emplace_back(&codes[k], -static_cast<std::int64_t>(k + 1));
  for (std::size_t k = 0; k < results.size(); ++k) entries.emplace_back(&results[k], static_cast<std::int64_t>(k));

  const Value* instruction = string_member(&node, "instruction");
  const bool numeric = instruction != nullptr && is_all_digits(trim_white_space(instruction->as_string()));
  // One nested field or link is enough. The other entries are skipped below but still use up their
  // tags: results of run, hyperlink, run give a single child with index 1.
  const bool projects = !numeric && type == "complexField" &&
                        std::any_of(entries.begin(), entries.end(), [](const auto& entry) {
                          return type_is(*entry.first, "simpleField") || type_is(*entry.first, "hyperlink");
                        });
  if (!projects) {
    walk.out.items.push_back(field_embed_of(node, walk));
    return;
  }

  json::Array children;
  for (const auto& [entry, tag] : entries) {
    std::vector<StoryItem> items;
    if (type_is(*entry, "hyperlink"))
      items = seed_hyperlink(*entry, walk.base, walk.context.styles, {}, walk.texts);
    else if (type_is(*entry, "simpleField"))
      items.push_back(field_embed_of(*entry, walk));
    else
      continue;
    // The child's chunks are taken before the items get their `fieldResult` attribute and are
    // moved away, so the copy in the payload does not carry that link back to the field.
    Object child;
    child.insert_or_assign("index", Value(tag));
    json::Array chunks;
    for (Value& chunk : chunk_to_json(items)) chunks.push_back(std::move(chunk));
    child.insert_or_assign("items", Value(std::move(chunks)));
    children.push_back(Value(std::move(child)));
    for (StoryItem& item : items) {
      Object at;
      // The same id goes into the field's `resultProjection` below; with the tag it leads from an
      // item to its child record.
      at.insert_or_assign("id", Value(ordinal));
      at.insert_or_assign("index", Value(tag));
      item.set_attribute("fieldResult", Value(std::move(at)));
    }
    walk.append(std::move(items));
  }

  // The payload is made from a copy whose `fieldResult` holds just the runs lying directly in the
  // result, since links and nested fields have items of their own. `fieldData` is then written
  // from the unchanged node, so the altered copy does not end up in it.
  Value projected = node;
  json::Array result_runs;
  for (const Value& inline_node : results)
    if (type_is(inline_node, "run")) result_runs.push_back(inline_node);
  projected.as_object().insert_or_assign("fieldResult", Value(std::move(result_runs)));
  FieldPayload made = seed_field_payload(projected, walk.base, walk.texts);
  made.payload.insert_or_assign("fieldData", Value(interned_canonical_text(node, walk.texts)));
  Object projection;
  projection.insert_or_assign("children", Value(std::move(children)));
  projection.insert_or_assign("id", Value(ordinal));
  made.payload.insert_or_assign("resultProjection", Value(std::move(projection)));
  walk.out.items.push_back(embed_item("field", std::move(made.payload), std::move(made.marks), std::nullopt, 1));
}

// The item a node's raw markers stand before.
std::pair<std::uint64_t, bool> marker_place(const Value& node, std::string_view type, std::uint64_t before,
                                            std::uint64_t now) {
  // Counts the items of the elements ahead of the first opaque drawing: with 4 items before the
  // run and elements giving 1 and 2 ahead of the drawing, the place is 7. The counts must agree
  // with what seed_run_into makes, or the markers land at the wrong item.
  if (type == "run") {
    const Value* content = node.find("content");
    if (content == nullptr || !content->is_array()) return {before, false};
    std::uint64_t at = before;
    for (const Value& element : content->as_array()) {
      if (type_is(element, "opaqueDrawing")) break;
      at += count_inline_object(element).items;
    }
    return {at, false};
  }
  if (type == "rawXml") return {before, false};
  // The control has just added its single item, so `now - 1` is that item and the flag puts the
  // markers inside it. This needs the items to be added before the place is asked for.
  if (type == "inlineSdt") return {now - 1, true};
  return {now, false};
}

// Called only while `boundaries` is present. A run that yields no record drops the records of the
// whole paragraph, not just its own.
void add_boundary_record(const Value& run, std::span<const StoryItem> items, InlineWalk& walk) {
  if (walk.values == nullptr) {
    if (auto record = run_boundary_record(run, items))
      walk.boundaries->push_back(std::move(*record));
    else
      walk.boundaries.reset();
    return;
  }
  // Two levels of none: the outer one means no record for this run, the inner one a value the
  // document cannot hold.
  auto record = held_run_boundary_record(run, items, *walk.boundary_values);
  if (!record)
    walk.boundaries.reset();
  else if (!*record)
    walk.unheld = true;
  else
    walk.held_boundaries.push_back(std::move(**record));
}

void seed_node(const Value& node, std::uint64_t ordinal, InlineWalk& walk) {
  const std::uint64_t before = walk.out.items.size();
  const std::optional<std::string> comment = walk.open_comments.oldest();
  const std::string_view type = type_of(node);
  const StyleMap& styles = walk.context.styles;

  if (type == "run") {
    seed_run_into(node, walk.base, styles, comment, nullptr, walk.texts, walk.out.items);
    if (walk.boundaries) add_boundary_record(node, std::span(walk.out.items).subspan(before), walk);
  } else if (type == "commentRangeStart" || type == "commentRangeEnd") {
    // Start and end go through the same conversion to text, which is what pairs them. A mark
    // without an id changes nothing.
    if (const Value* id = node.find("id")) {
      std::string text = json::json_value_text(*id);
      if (type == "commentRangeEnd")
        walk.open_comments.close(text);
      else
        walk.open_comments.open(std::move(text));
    }
  } else if (type == "rawXml" || type == "bookmarkStart" || type == "bookmarkEnd") {
    // Kept in place by markers and bookmarks only.
  } else {
    // Any other node, even of an unknown type that adds no item, ends boundary keeping for the
    // paragraph; later runs then skip their records.
    walk.boundaries.reset();
    if (type == "hyperlink") {
      walk.append_with_comment(seed_hyperlink(node, walk.base, styles, {}, walk.texts), comment);
    } else if (type == "inlineSdt") {
      walk.out.items.push_back(
          embed_item("sdt", inline_content_control_payload(node, walk.base, walk.context, walk.texts), {}, std::nullopt, 2));
    } else if (type == "insertion" || type == "moveTo" || type == "deletion" || type == "moveFrom") {
      const SeedMark mark = change_mark(node, type);
      for (const Value& element : array_member(node, "content")) {
        if (element.is_object() && type_is(element, "run"))
          seed_run_into(element, walk.base, styles, comment, &mark, walk.texts, walk.out.items);
        else
          walk.append_with_comment(seed_hyperlink(element, walk.base, styles, std::span(&mark, 1), walk.texts), comment);
      }
    } else if (type == "simpleField" || type == "complexField") {
      seed_field(node, type, ordinal, walk);
    } else if (type == "mathEquation") {
      walk.out.items.push_back(embed_item("math", math_payload(node), {}, std::nullopt, 1));
    }
  }

  collect_break_records(node, before, walk.out.breaks);
  std::vector<std::string> texts;
  collect_raw_markers(node, texts);
  if (!texts.empty()) {
    // Taken after the node's items are in, since the place may depend on how many there are now.
    const auto [index, inside] = marker_place(node, type, before, walk.out.items.size());
    for (std::string& text : texts) walk.out.markers.push_back({std::move(text), index, inside});
  }
  // One count for every node, zero included, because bookmark offsets pair counts with content by
  // index. A run of two items, a bookmark and a run of one item give 2, 0, 1, and the bookmark's
  // offset is the summed length of the first two items.
  walk.item_counts.push_back(walk.out.items.size() - before);
}

// True when a run placed directly in the paragraph carries formatting changes, which its
// boundary record then holds.
bool has_direct_run_property_changes(std::span<const Value> content) {
  // Runs nested in insertions or links are not looked at: those nodes drop the boundary records
  // anyway. A null member counts as no changes.
  return std::any_of(content.begin(), content.end(), [](const Value& node) {
    const Value* changes = node.is_object() && type_is(node, "run") ? node.find("propertyChanges") : nullptr;
    return changes != nullptr && !changes->is_null();
  });
}

}  // namespace

// The markers collected here serve only to decide the page-break flag.
SeededParagraph seed_inlines(const Value& paragraph, const SeedStyleContext& context, const CanonicalTexts& texts) {
  std::vector<std::string_view> markers;
  collect_visible_runs(array_member(paragraph, "content"), markers);
  return seed_inlines(paragraph, context, texts, markers);
}

SeededParagraph seed_inlines(const Value& paragraph, const SeedStyleContext& context, const CanonicalTexts& texts,
                             std::span<const std::string_view> visible_markers, crdt::ValueArena* values,
                             const StyleFormatting* resolved, RunBoundaryRecords boundary_records) {
  // Resolved once: the runs start from its run formatting, the paragraph mark reads both halves.
  StyleFormatting own_style;
  if (resolved == nullptr && context.resolve_styles) {
    const Value* style_id = string_member(object_member(&paragraph, "formatting"), "styleId");
    own_style = resolve_style_formatting(context, style_id ? std::optional(style_id->as_string()) : std::nullopt);
  }
  const StyleFormatting& style = resolved != nullptr ? *resolved : own_style;

  const auto content = array_member(paragraph, "content");
  // Records the mark does not keep are still built, in an arena dropped with the paragraph, so
  // that a value the document cannot hold is refused as it is in a record that is kept.
  std::optional<crdt::ValueArena> dropped_boundaries;
  if (values != nullptr && boundary_records == RunBoundaryRecords::WithPropertyChanges &&
      !has_direct_run_property_changes(content))
    dropped_boundaries.emplace(json::ArenaBlocks::Heap);
  // `base` points into `style`, so a `resolved` passed in must outlive the call. The walk is
  // declared after `dropped_boundaries` and is therefore destroyed first, its held records before
  // their arena.
  InlineWalk walk{context, texts, opt_ptr(style.run), {}, {}};
  walk.values = values;
  walk.boundary_values = dropped_boundaries ? &*dropped_boundaries : values;
  // Most nodes give one item: room for them all at once, instead of growing run by run.
  walk.out.items.reserve(content.size());
  walk.item_counts.reserve(content.size());
  if (values != nullptr)
    walk.held_boundaries.reserve(content.size());
  else
    walk.boundaries->reserve(content.size());
  // The index doubles as the id that projected fields share with their items.
  for (std::size_t i = 0; i < content.size(); ++i) seed_node(content[i], i, walk);

  const bool page_break = opens_with_page_break(visible_markers);
  if (values == nullptr) {
    walk.out.mark_attributes = seed_paragraph_mark(paragraph, context, style, page_break, walk.out.items,
                                                   walk.item_counts, std::move(walk.boundaries));
    // A member of a local is not moved out by a plain return; without the move the whole paragraph
    // would be copied.
    return std::move(walk.out);
  }
  if (!walk.unheld) {
    // Records built in the temporary arena must not reach the mark, which outlives it.
    const std::span<crdt::Any> boundaries =
        walk.boundaries && !dropped_boundaries ? std::span(walk.held_boundaries) : std::span<crdt::Any>();
    // Room for the paragraph's ids, which the block walk puts next.
    walk.out.held_mark = seed_held_paragraph_mark(paragraph, context, style, page_break, walk.out.items,
                                                  walk.item_counts, boundaries, *values, 2);
    // Otherwise the walk starts over below without an arena, which takes the JSON branch and so
    // repeats at most once; the style already resolved is passed along.
    if (walk.out.held_mark) return std::move(walk.out);
  }
  // A value the document cannot hold: the mark keeps its JSON form, whose conversion refuses it.
  return seed_inlines(paragraph, context, texts, visible_markers, nullptr, &style);
}

}  // namespace qo::seed
