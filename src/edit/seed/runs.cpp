/*
 * Turns a run into story items, and describes a run and its items in a boundary record. Marks come
 * from three layers of formatting, the base, the run's character style and the run's own, and go
 * to the item made from each content element. The record is then built from the run together with
 * the items seeded from it. Both forms of the record, a JSON value and one held in an arena, read
 * their parts through boundary_parts, so they agree on which runs have no record.
 */
#include "edit/seed/runs.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/ascii.h"
#include "common/utf8.h"
#include "edit/core/json_to_any.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/inline_objects.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/run_marks.h"
#include "edit/seed/seeding_helpers.h"

namespace qo::seed {
namespace {

using json::Object;
using json::Value;

// Content that is not an array counts as missing, and such a run gives no items.
const Value* content_of(const Value& run) {
  const Value* content = run.find("content");
  return content != nullptr && content->is_array() ? content : nullptr;
}

}  // namespace

// Letter case is ignored but spacing is not: "followedhyperlink" matches, "Followed Hyperlink"
// does not.
bool is_hyperlink_style_name(std::string_view name) {
  return equals_ignoring_ascii_case(name, "Hyperlink") || equals_ignoring_ascii_case(name, "FollowedHyperlink");
}

// Merges base, style and own formatting in that order, turns the result into marks, then flags the
// colour and underline that a hyperlink style supplied.
std::vector<SeedMark> resolve_run_marks(const Value& run, const Value* base_formatting, const StyleMap& styles) {
  const Value* own = run.find("formatting");
  const Value* style_id = own != nullptr ? own->find("styleId") : nullptr;
  // A styleId that is not a string is treated as no style, both for the lookup and for the
  // hyperlink step at the end.
  if (style_id != nullptr && !style_id->is_string()) style_id = nullptr;

  const Value* style = nullptr;
  if (style_id != nullptr) {
    const auto it = styles.find(style_id->as_string());
    if (it != styles.end()) style = &it->second;
  }
  const Value* style_formatting = member(style, "rPr");

  // A layer that is not an object leaves the one below as it is, and a layer over no object
  // stands as it is, so only two real layers are merged into a copy.
  auto is_layer = [](const Value* layer) { return layer != nullptr && layer->is_object(); };
  // Owns the merged copy that `below` may point to, as `layered` does for `formatting`, so both
  // must live until the marks have been read.
  OptValue styled;
  const Value* below = base_formatting;
  if (is_layer(style_formatting)) {
    if (is_layer(base_formatting)) {
      styled = merge_formatting(base_formatting, style_formatting);
      below = opt_ptr(styled);
    } else {
      below = style_formatting;
    }
  }
  OptValue layered;
  const Value* formatting = below;
  if (is_layer(own)) {
    if (is_layer(below)) {
      layered = merge_formatting(below, own);
      formatting = opt_ptr(layered);
    } else {
      formatting = own;
    }
  }
  std::vector<SeedMark> marks = seed_run_formatting(formatting);

  if (style_id == nullptr) return marks;
  const Value* name = member(style, "name");
  // Either the id or the display name may match, so a style with id "a3" and the name "Hyperlink"
  // counts.
  const bool hyperlink_styled = is_hyperlink_style_name(style_id->as_string()) ||
                                (name != nullptr && name->is_string() && is_hyperlink_style_name(name->as_string()));
  if (!hyperlink_styled || style_formatting == nullptr || !style_formatting->is_object()) return marks;
  static constexpr std::pair<std::string_view, std::string_view> kInherited[] = {{"color", "textColor"},
                                                                               {"underline", "underline"}};
  for (const auto& [key, mark_name] : kInherited) {
    // Only a key the style sets and the run does not is inherited. A run with its own colour but
    // no underline of its own gets the flag on the underline mark alone.
    if (member(own, key) != nullptr || style_formatting->find(key) == nullptr) continue;
    const auto mark = std::find_if(marks.begin(), marks.end(), [&](const SeedMark& m) { return m.name == mark_name; });
    // The mark can be absent although the style has the key, as with an underline of style "none"
    // or an automatic colour. Where it exists, the flag ends up inside the stored attribute
    // object.
    if (mark != marks.end()) mark->attributes.emplace_back("inheritedHyperlink", Value(true));
  }
  return marks;
}

// Appends to `items` and leaves what is there alone. An element that yields no item is skipped, so
// fewer items than elements may be added.
void seed_run_into(const Value& run, const Value* base_formatting, const StyleMap& styles,
                   std::optional<std::string> comment, const SeedMark* extra_mark, const CanonicalTexts& texts,
                   std::vector<StoryItem>& items) {
  const Value* content = content_of(run);
  if (content == nullptr) return;
  std::vector<SeedMark> marks = resolve_run_marks(run, base_formatting, styles);
  // Goes last, so in seed_text_attributes it wins over a formatting mark of the same name.
  if (extra_mark != nullptr) marks.push_back(*extra_mark);
  // Most runs hold one element, which can take the marks along.
  if (content->as_array().size() == 1) {
    if (auto item = seed_inline_item(content->as_array()[0], std::move(marks), std::move(comment), texts))
      items.push_back(std::move(*item));
    // The marks and the comment have been moved from by now, so the loop below must not run.
    return;
  }
  // Marks and comment are passed as copies here, since the next element needs them too.
  for (const Value& element : content->as_array())
    if (auto item = seed_inline_item(element, marks, comment, texts)) items.push_back(std::move(*item));
}

std::vector<StoryItem> seed_run(const Value& run, const Value* base_formatting, const StyleMap& styles,
                                std::optional<std::string> comment, const SeedMark* extra_mark,
                                const CanonicalTexts& texts) {
  std::vector<StoryItem> items;
  seed_run_into(run, base_formatting, styles, std::move(comment), extra_mark, texts, items);
  return items;
}

// Any other break type, or a break without one, gives nothing. The views returned point at
// literals, so they stay valid after the element is gone.
std::optional<std::string_view> page_or_column_break_type(const Value& element) {
  const Value* type = type_member(element);
  if (type == nullptr || !type->is_string() || type->as_string() != "break") return std::nullopt;
  const Value* kind = element.find("breakType");
  if (kind == nullptr || !kind->is_string()) return std::nullopt;
  if (kind->as_string() == "page") return "page";
  if (kind->as_string() == "column") return "column";
  return std::nullopt;
}

namespace {

// A note reference's own mark gives no text attribute, so it does not set its run apart.
bool keys_mark(const SeedMark& mark) {
  return mark.name != "comment" && mark.name != "hyperlink" && mark.name != "footnoteRef";
}

// The name and colon come before the attributes, so two marks with equal attributes but different
// names give different parts.
std::string mark_key_part(const SeedMark& mark) {
  std::string part = mark.name;
  part.push_back(':');
  append_canonical_entries_text(part, mark.attributes);
  return part;
}

}  // namespace

// The key does not depend on the order of the marks: italic then bold and bold then italic both
// give the bold part, "|", then the italic part. An item with no keyed mark gives an empty key.
std::string marks_key(const StoryItem& item) {
  // Most runs carry at most one keyed mark: its part alone is the key, with nothing to sort.
  const auto keyed = std::count_if(item.marks().begin(), item.marks().end(), keys_mark);
  if (keyed == 0) return {};
  if (keyed == 1) return mark_key_part(*std::find_if(item.marks().begin(), item.marks().end(), keys_mark));
  std::vector<std::string> parts;
  parts.reserve(static_cast<std::size_t>(keyed));
  for (const SeedMark& mark : item.marks())
    if (keys_mark(mark)) parts.push_back(mark_key_part(mark));
  std::sort(parts.begin(), parts.end());
  std::string key;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) key.push_back('|');
    key += parts[i];
  }
  return key;
}

namespace {

// What a run's boundary record holds, read once for either of its forms.
struct BoundaryParts {
  // The pointers here lead into the run, and only_text into an item, so the parts must not outlive
  // either.
  std::string marks_key;
  const Value* formatting = nullptr;
  const Value* changes = nullptr;
  json::Array breaks;  // empty when the run breaks no page or column
  json::Array note_marks;
  const std::string* only_text = nullptr;  // a run of one text, most runs, gives that text as it is
  std::string joined;                      // else the items' texts joined

  std::string_view text() const { return only_text != nullptr ? std::string_view(*only_text) : joined; }
};

// Gives nothing when one record cannot describe the run: when an item is an embed other than a
// note reference, or when the items' mark keys differ.
std::optional<BoundaryParts> boundary_parts(const Value& run, std::span<const StoryItem> items) {
  for (const StoryItem& item : items)
    if (const Embed* embed = item.embed(); embed != nullptr && embed->kind != "noteRef") return std::nullopt;
  BoundaryParts parts;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The same marks give the same key.
    if (i > 0 && (items[i].format == items[i - 1].format || items[i].marks() == items[i - 1].marks())) continue;
    std::string next = marks_key(items[i]);
    if (i > 0 && next != parts.marks_key) return std::nullopt;
    parts.marks_key = std::move(next);
  }

  // The names must stay sorted for sorted_members, and the bindings below must follow the same
  // order.
  static constexpr std::array<std::string_view, 3> kRunMembers = {"content", "formatting", "propertyChanges"};
  const auto [content, formatting, changes] = sorted_members(&run, kRunMembers);
  parts.formatting = formatting;
  parts.changes = changes;
  // Gives the reference below something lasting to bind to when the run has no content array.
  static const json::Array kNoContent;
  const json::Array& elements = content != nullptr && content->is_array() ? content->as_array() : kNoContent;

  bool has_breaks = false;
  for (const Value& element : elements) {
    if (auto kind = note_ref_mark_kind(element)) parts.note_marks.push_back(Value(*kind));
    if (!has_breaks) has_breaks = page_or_column_break_type(element).has_value();
  }
  if (has_breaks) {
    // A break is placed by the text units before it and adds none itself. With 3 units, a page
    // break, 2 units and a column break, the offsets are 3 and 5.
    std::uint64_t offset = 0;
    for (const Value& element : elements) {
      if (auto type = page_or_column_break_type(element)) {
        Object entry;
        entry.insert_or_assign("offset", Value(offset));
        entry.insert_or_assign("type", Value(*type));
        parts.breaks.push_back(Value(std::move(entry)));
      } else {
        offset += count_inline_object(element).note_text_units;
      }
    }
  }
  parts.only_text = items.size() == 1 ? items[0].text() : nullptr;
  // Used for several items, for none, and for a single item that has no text of its own.
  if (parts.only_text == nullptr) parts.joined = note_reference_id(items);
  return parts;
}

}  // namespace

// A formatting or propertyChanges member that is JSON null is kept as null here, whereas the arena
// form leaves it out.
std::optional<Value> run_boundary_record(const Value& run, std::span<const StoryItem> items) {
  std::optional<BoundaryParts> parts = boundary_parts(run, items);
  if (!parts) return std::nullopt;
  // Members put in key order, so each one is appended; sized to them, as a record stays for
  // every run of the document until the editing document holds it.
  Object record;
  // The conditions repeat the ones below, and the final 1 is for "text", which is always written.
  // They are counted before the parts are moved out.
  record.reserve(std::size_t{!parts->breaks.empty()} + (parts->formatting != nullptr) + !items.empty() +
                 !parts->note_marks.empty() + (parts->changes != nullptr) + 1);
  if (!parts->breaks.empty()) record.insert_or_assign("breaks", Value(std::move(parts->breaks)));
  if (parts->formatting != nullptr) record.insert_or_assign("formatting", *parts->formatting);
  if (!items.empty()) record.insert_or_assign("marksKey", Value(std::move(parts->marks_key)));
  if (!parts->note_marks.empty()) record.insert_or_assign("noteMarks", Value(std::move(parts->note_marks)));
  if (parts->changes != nullptr) record.insert_or_assign("propertyChanges", *parts->changes);
  record.insert_or_assign("text", Value(parts->text()));
  return Value(std::move(record));
}

// There are three outcomes: nothing when the run has no record, an error when a number cannot be
// held, and otherwise the finished map.
std::optional<edit::AnyResult> held_run_boundary_record(const Value& run, std::span<const StoryItem> items,
                                                        crdt::ValueArena& values) {
  std::optional<BoundaryParts> parts = boundary_parts(run, items);
  if (!parts) return std::nullopt;
  // A null member gets no entry, so it must be dropped before the count is taken.
  auto present = [](const Value* value) { return value != nullptr && !value->is_null() ? value : nullptr; };
  const Value* formatting = present(parts->formatting);
  const Value* changes = present(parts->changes);
  // The map is made with exactly this many entries, so each condition must match its put below. A
  // run with formatting and one text item, but no breaks, note marks or changes, needs 3:
  // formatting, marksKey and text.
  const std::size_t count = std::size_t{!parts->breaks.empty()} + (formatting != nullptr) + !items.empty() +
                            !parts->note_marks.empty() + (changes != nullptr) + 1;
  auto [record, entries] = values.map(count);
  std::size_t at = 0;
  std::optional<edit::UnholdableNumberError> refusal;
  // Keys come in ascending order, as the map's must.
  auto put = [&](std::string_view key, edit::AnyResult value) {
    if (!value) {
      // Only the first refusal is kept. The index does not advance, so the map is left with
      // unfilled entries, and the check before the return keeps it from being handed out.
      if (!refusal) refusal = std::move(value.error());
      return;
    }
    entries[at].key = values.key(key);
    entries[at++].value = std::move(*value);
  };
  if (!parts->breaks.empty()) put("breaks", edit::json_to_any(Value(std::move(parts->breaks)), values));
  if (formatting != nullptr) put("formatting", edit::json_to_any_without_nulls(*formatting, values));
  if (!items.empty()) put("marksKey", values.repeated_text(parts->marks_key));
  if (!parts->note_marks.empty()) put("noteMarks", edit::json_to_any(Value(std::move(parts->note_marks)), values));
  if (changes != nullptr) put("propertyChanges", edit::json_to_any_without_nulls(*changes, values));
  put("text", values.text(parts->text()));
  if (refusal) return std::unexpected(std::move(*refusal));
  // A structured binding is not moved implicitly on return, so the move is spelled out.
  return std::move(record);
}

}  // namespace qo::seed
