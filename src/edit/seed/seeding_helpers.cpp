/*
 * Holds small conversions used around seeding: colour arithmetic, paragraph attribute names,
 * comment records, note ids and story items as JSON. They keep no shared state and work only on
 * their arguments. The three classes with a next() method are cursors over data they do not own,
 * so that data has to outlive them, and each call resumes where the last one stopped.
 */
#include "edit/seed/seeding_helpers.h"

#include <algorithm>
#include <cmath>

#include "common/json/number_text.h"
#include "common/json/value_ops.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/json_reading.h"

namespace qo::seed {
namespace {

using json::Value;

// Applies `channel` to red, green and blue in turn, and leaves out any bits above the low 24.
template <class Channel>
std::uint32_t map_channels(std::uint32_t rgb, Channel channel) {
  std::uint32_t out = 0;
  for (int shift = 16; shift >= 0; shift -= 8) {
    const double mapped = json::round_half_away(channel(static_cast<double>((rgb >> shift) & 0xFF)));
    // NaN is replaced before clamping because clamp would pass it through, and converting NaN to
    // an integer is undefined.
    const double kept = std::clamp(std::isnan(mapped) ? 0.0 : mapped, 0.0, 255.0);
    out |= static_cast<std::uint32_t>(kept) << shift;
  }
  return out;
}

// A comment member as text: a non-empty text as it is, a number as its number text.
std::optional<std::string> comment_text(const Value* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_string() && !value->as_string().empty()) return std::string(value->as_string());
  if (value->is_number()) return json::json_number_text(value->as_number());
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> note_ref_mark_kind(const Value& element) {
  const std::string_view type = type_of(element);
  if (type == "footnoteRefMark") return "footnote";
  if (type == "endnoteRefMark") return "endnote";
  return std::nullopt;
}

// A drawing whose kind is missing or not a string still adds an entry, the bare prefix "w:", so
// there is one name per opaque drawing.
void find_alternate_content_wrapper(std::span<const Value> content, std::vector<std::string>& names) {
  for (const Value& item : content) {
    if (type_of(item) != "opaqueDrawing") continue;
    const Value* kind = item.find("kind");
    if (kind != nullptr && kind->is_string() && kind->as_string() == "alternateContent")
      names.emplace_back("mc:AlternateContent");
    else
      names.push_back("w:" + std::string(kind != nullptr && kind->is_string() ? kind->as_string() : ""));
  }
}

void extend_field_chunks(std::vector<BreakRecord>& breaks, std::vector<BreakRecord> records, std::uint64_t item_index,
                         const std::vector<std::vector<std::uint32_t>>* paths) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    BreakRecord& record = records[i];
    record.item_index = item_index;
    // A record beyond the end of `paths` keeps the control path it came with.
    if (paths != nullptr && i < paths->size()) record.control_path = (*paths)[i];
    breaks.push_back(std::move(record));
  }
}

// The result is either a literal or `key` itself, so it must not outlive the text behind `key`.
std::optional<std::string_view> mark_attribute_name(std::string_view key) {
  if (key == "renderedPageBreakBefore" || key == "numPrFromStyle" || key == "paraId" || key == "textId")
    return std::nullopt;
  return key == "_sectionProperties" ? "sectPr" : key == "styleId" ? "pStyle" : key;
}

std::optional<std::pair<std::string, Value>> ParagraphAttrEntries::next() {
  for (; at_ != end_; ++at_) {
    const auto name = mark_attribute_name((*at_).first.view());
    const Value& value = (*at_).second;
    if (!name || value.is_null()) continue;
    // Steps past the entry before returning, otherwise the next call would give the same one
    // again.
    ++at_;
    return std::pair{std::string(*name), strip_json_nulls(value)};
  }
  return std::nullopt;
}

// With factor 0.5, 0xFF0000 becomes 0x800000: 255 x 0.5 is 127.5, which rounds to 128.
std::uint32_t shade_rgb(std::uint32_t rgb, double factor) {
  return map_channels(rgb, [factor](double c) { return c * factor; });
}

// Factor 1 leaves the colour as it is and factor 0 gives white; black at 0.5 becomes 0x808080.
std::uint32_t tint_rgb(std::uint32_t rgb, double factor) {
  return map_channels(rgb, [factor](double c) { return c * factor + (1 - factor) * 255; });
}

std::string note_reference_id(std::span<const StoryItem> items) {
  std::string out;
  for (const StoryItem& item : items) {
    if (const std::string* text = item.text()) {
      out += *text;
      continue;
    }
    const json::Object& payload = item.embed()->payload;
    auto id = payload.find("footnoteRefId");
    // The endnote id is read only when the footnote member is absent. An embed with neither adds
    // nothing.
    if (id == payload.end()) id = payload.find("endnoteRefId");
    if (id != payload.end()) out += json::json_value_text((*id).second);
  }
  return out;
}

std::optional<SourceComment> build_comment_record(const Value& comment) {
  if (!comment.is_object()) return std::nullopt;
  auto id = comment_text(comment.find("id"));
  // An empty string counts as no id, so such a comment gives no record, while a numeric id 7
  // becomes "7".
  if (!id) return std::nullopt;
  SourceComment record;
  record.id = std::move(*id);
  record.author = comment_text(comment.find("author"));
  record.date = comment_text(comment.find("date"));
  record.parent_id = comment_text(comment.find("parentId"));
  const Value* done = comment.find("done");
  // Only a boolean true marks the comment done; the text "true" or the number 1 does not.
  record.done = done != nullptr && done->is_bool() && done->as_bool();
  const Value* blocks = comment.find("blockContent");
  // An empty `blockContent` array is treated like a missing one, so `content` is used instead.
  if (blocks == nullptr || !blocks->is_array() || blocks->as_array().empty()) blocks = comment.find("content");
  if (blocks != nullptr && blocks->is_array())
    record.content.assign(blocks->as_array().begin(), blocks->as_array().end());
  return record;
}

std::vector<Value> chunk_to_json(std::span<const StoryItem> items) {
  std::vector<Value> out;
  out.reserve(items.size());
  for (const StoryItem& item : items) {
    json::Object chunk;
    chunk.insert_or_assign("attributes", Value(item.attributes()));
    if (const std::string* text = item.text()) {
      chunk.insert_or_assign("kind", Value("text"));
      chunk.insert_or_assign("text", Value(*text));
    } else {
      // Relies on an item that is not text holding an embed.
      const Embed& embed = *item.embed();
      chunk.insert_or_assign("embedKind", Value(embed.kind));
      chunk.insert_or_assign("kind", Value("embed"));
      chunk.insert_or_assign("payload", Value(embed.payload));
    }
    out.emplace_back(std::move(chunk));
  }
  return out;
}

std::optional<Value> RunValueSelection::next() {
  while (at_ < values_.size()) {
    // The index moves on before the test, so rejected values are not looked at again.
    const Value& value = values_[at_++];
    if (value.is_object() && type_of(value) == "run") return value;
  }
  return std::nullopt;
}

std::optional<SeedMark> CarriedMarkSelection::next() {
  while (at_ < marks_.size()) {
    const SeedMark& mark = marks_[at_++];
    if (mark.name == "insertion" || mark.name == "deletion" || mark.name == "hidden") return mark;
  }
  return std::nullopt;
}

// Marks are copied with their attributes, and repeated names are all kept.
std::vector<SeedMark> keep_revision_marks(std::span<const SeedMark> marks) {
  std::vector<SeedMark> kept;
  CarriedMarkSelection selection(marks);
  while (auto mark = selection.next()) kept.push_back(std::move(*mark));
  return kept;
}

}  // namespace qo::seed
