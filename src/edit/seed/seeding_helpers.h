#pragma once
// Small pure steps that seeding and its readers share: note references, opaque-drawing wrapper
// names, field break records, paragraph-mark entries, theme shades and tints, comment records,
// story items as JSON, and the selection of run values and carried marks.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/value.h"
#include "edit/seed/seeder.h"
#include "edit/seed/story_item.h"

namespace qo::seed {

// "footnote" for a "footnoteRefMark" element, "endnote" for an "endnoteRefMark", else none.
std::optional<std::string_view> note_ref_mark_kind(const json::Value& element);

// Appends the wrapper element name of every opaque drawing among a run's content values.
void find_alternate_content_wrapper(std::span<const json::Value> content, std::vector<std::string>& names);

// Appends `records`, each standing before the item at `item_index`; `paths`, when given, holds
// one control path per record.
void extend_field_chunks(std::vector<BreakRecord>& breaks, std::vector<BreakRecord> records, std::uint64_t item_index,
                         const std::vector<std::vector<std::uint32_t>>* paths);

// The name a paragraph attribute takes on the paragraph mark; none for bookkeeping members.
std::optional<std::string_view> mark_attribute_name(std::string_view key);

// The members of a paragraph's attribute object as the paragraph mark keeps them, one per call
// in key order: bookkeeping members and nulls are skipped, `_sectionProperties` becomes
// `sectPr` and `styleId` becomes `pStyle`, and values lose their nested nulls.
class ParagraphAttrEntries {
 public:
  explicit ParagraphAttrEntries(const json::Object& attributes) : at_(attributes.begin()), end_(attributes.end()) {}
  std::optional<std::pair<std::string, json::Value>> next();

 private:
  json::Object::const_iterator at_;
  json::Object::const_iterator end_;
};

// Colours packed 0xRRGGBB: each channel times `factor`, and for a tint plus (1 - factor) x 255,
// rounded half away from zero and kept within 0..255.
std::uint32_t shade_rgb(std::uint32_t rgb, double factor);
std::uint32_t tint_rgb(std::uint32_t rgb, double factor);

// Texts of text items, and for each embed the attribute text of its payload's `footnoteRefId`,
// else `endnoteRefId`.
std::string note_reference_id(std::span<const StoryItem> items);

struct SourceComment {
  std::string id;
  std::optional<std::string> author;
  std::optional<std::string> date;
  std::optional<std::string> parent_id;
  bool done = false;
  std::vector<json::Value> content;  // the comment's blocks
  friend bool operator==(const SourceComment&, const SourceComment&) = default;
};

// A comment object as the source view reads it; none without an id.
std::optional<SourceComment> build_comment_record(const json::Value& comment);

// Each item as {kind "text", text, attributes} or {kind "embed", embedKind, payload, attributes}.
std::vector<json::Value> chunk_to_json(std::span<const StoryItem> items);

// Pull steps over their input: each call gives the next selected clone, or none at the end.
class RunValueSelection {
 public:
  explicit RunValueSelection(std::span<const json::Value> values) : values_(values) {}
  // Objects whose `type` is the text "run".
  std::optional<json::Value> next();

 private:
  std::span<const json::Value> values_;
  std::size_t at_ = 0;
};

class CarriedMarkSelection {
 public:
  explicit CarriedMarkSelection(std::span<const SeedMark> marks) : marks_(marks) {}
  // Marks named "insertion", "deletion" or "hidden".
  std::optional<SeedMark> next();

 private:
  std::span<const SeedMark> marks_;
  std::size_t at_ = 0;
};

// Every carried mark of `marks`, in order.
std::vector<SeedMark> keep_revision_marks(std::span<const SeedMark> marks);

}  // namespace qo::seed
