#include "edit/seed/runs.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/utf8.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/inline_objects.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/run_marks.h"
#include "edit/seed/seeding_helpers.h"

namespace qo::seed {
namespace {

using json::Object;
using json::Value;

bool equals_ascii_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

const Value* content_of(const Value& run) {
  const Value* content = run.find("content");
  return content != nullptr && content->is_array() ? content : nullptr;
}

}  // namespace

bool is_hyperlink_style_name(std::string_view name) {
  return equals_ascii_nocase(name, "Hyperlink") || equals_ascii_nocase(name, "FollowedHyperlink");
}

std::vector<SeedMark> resolve_run_marks(const Value& run, const Value* base_formatting, const StyleMap& styles) {
  const Value* own = run.find("formatting");
  const Value* style_id = own != nullptr ? own->find("styleId") : nullptr;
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
  const bool hyperlink_styled = is_hyperlink_style_name(style_id->as_string()) ||
                                (name != nullptr && name->is_string() && is_hyperlink_style_name(name->as_string()));
  if (!hyperlink_styled || style_formatting == nullptr || !style_formatting->is_object()) return marks;
  static constexpr std::pair<std::string_view, std::string_view> kInherited[] = {{"color", "textColor"},
                                                                               {"underline", "underline"}};
  for (const auto& [key, mark_name] : kInherited) {
    if (member(own, key) != nullptr || style_formatting->find(key) == nullptr) continue;
    const auto mark = std::find_if(marks.begin(), marks.end(), [&](const SeedMark& m) { return m.name == mark_name; });
    if (mark != marks.end()) mark->attributes.emplace_back("inheritedHyperlink", Value(true));
  }
  return marks;
}

std::vector<StoryItem> seed_run(const Value& run, const Value* base_formatting, const StyleMap& styles,
                                std::optional<std::string> comment, const SeedMark* extra_mark,
                                const CanonicalTexts& texts) {
  std::vector<SeedMark> marks = resolve_run_marks(run, base_formatting, styles);
  if (extra_mark != nullptr) marks.push_back(*extra_mark);
  std::vector<StoryItem> items;
  if (const Value* content = content_of(run)) {
    // Most runs hold one element, which can take the marks along.
    if (content->as_array().size() == 1)
      return seed_inline_object(content->as_array()[0], std::move(marks), std::move(comment), texts);
    for (const Value& element : content->as_array()) {
      auto made = seed_inline_object(element, marks, comment, texts);
      if (items.empty()) {
        items = std::move(made);  // most runs hold one item: take its list as it is
        continue;
      }
      for (StoryItem& item : made) items.push_back(std::move(item));
    }
  }
  return items;
}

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

std::string mark_key_part(const SeedMark& mark) { return mark.name + ":" + canonical_entries_text(mark.attributes); }

}  // namespace

std::string marks_key(const StoryItem& item) {
  // Most runs carry at most one keyed mark: its part alone is the key, with nothing to sort.
  const auto keyed = std::count_if(item.marks.begin(), item.marks.end(), keys_mark);
  if (keyed == 0) return {};
  if (keyed == 1) return mark_key_part(*std::find_if(item.marks.begin(), item.marks.end(), keys_mark));
  std::vector<std::string> parts;
  parts.reserve(static_cast<std::size_t>(keyed));
  for (const SeedMark& mark : item.marks)
    if (keys_mark(mark)) parts.push_back(mark_key_part(mark));
  std::sort(parts.begin(), parts.end());
  std::string key;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) key.push_back('|');
    key += parts[i];
  }
  return key;
}

std::optional<Value> run_boundary_record(const Value& run, std::span<const StoryItem> items) {
  for (const StoryItem& item : items)
    if (const Embed* embed = item.embed(); embed != nullptr && embed->kind != "noteRef") return std::nullopt;
  std::string key;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0 && items[i].marks == items[i - 1].marks) continue;  // the same marks give the same key
    std::string next = marks_key(items[i]);
    if (i > 0 && next != key) return std::nullopt;
    key = std::move(next);
  }

  static constexpr std::array<std::string_view, 3> kRunMembers = {"content", "formatting", "propertyChanges"};
  const auto [content, formatting, changes] = sorted_members(&run, kRunMembers);
  static const json::Array kNoContent;
  const json::Array& elements = content != nullptr && content->is_array() ? content->as_array() : kNoContent;

  json::Array note_marks;
  bool has_breaks = false;
  for (const Value& element : elements) {
    if (auto kind = note_ref_mark_kind(element)) note_marks.push_back(Value(*kind));
    if (!has_breaks) has_breaks = page_or_column_break_type(element).has_value();
  }

  // Members put in key order, so each one is appended; sized to them, as a record stays for
  // every run of the document until the editing document holds it.
  Object record;
  record.reserve(std::size_t{has_breaks} + (formatting != nullptr) + !items.empty() + !note_marks.empty() +
                 (changes != nullptr) + 1);
  if (has_breaks) {
    json::Array breaks;
    std::uint64_t offset = 0;
    for (const Value& element : elements) {
      if (auto type = page_or_column_break_type(element)) {
        Object entry;
        entry.insert_or_assign("offset", Value(offset));
        entry.insert_or_assign("type", Value(*type));
        breaks.push_back(Value(std::move(entry)));
      } else {
        offset += count_inline_object(element).note_text_units;
      }
    }
    record.insert_or_assign("breaks", Value(std::move(breaks)));
  }
  if (formatting != nullptr) record.insert_or_assign("formatting", *formatting);
  if (!items.empty()) record.insert_or_assign("marksKey", Value(std::move(key)));
  if (!note_marks.empty()) record.insert_or_assign("noteMarks", Value(std::move(note_marks)));
  if (changes != nullptr) record.insert_or_assign("propertyChanges", *changes);
  // A run of one text, most runs, gives that text: put as it is, without a joined copy first.
  const std::string* only_text = items.size() == 1 ? items[0].text() : nullptr;
  record.insert_or_assign("text", only_text != nullptr ? Value(std::string_view(*only_text)) : Value(note_reference_id(items)));
  return Value(std::move(record));
}

}  // namespace qo::seed
