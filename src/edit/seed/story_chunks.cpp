#include "edit/seed/story_chunks.h"

#include <string_view>
#include <vector>

#include "common/white_space.h"
#include "edit/core/json_to_any.h"

namespace qo::seed {
namespace {

static_assert(std::is_same_v<HeldEntries, edit::EmbedEntries>, "a held payload is taken as the embed's entries");

using json::Value;

bool names_fonts(std::string_view key) {
  return key == "fontFamily" || key == "markerFontFamily" || key == "listMarkerFontFamily";
}

void add_font(const Value* name, FontSet& fonts) {
  if (name == nullptr || !name->is_string()) return;
  const std::string_view trimmed = trim_white_space(name->as_string());
  // Most names repeat: look before building a string for the set.
  if (!trimmed.empty() && !fonts.contains(trimmed)) fonts.emplace(trimmed);
}

void visit_font_entry(std::string_view key, const Value& value, FontSet& fonts) {
  if (names_fonts(key)) {
    if (value.is_string()) {
      add_font(&value, fonts);
    } else if (value.is_object()) {
      for (std::string_view slot : {"ascii", "hAnsi", "eastAsia", "cs"}) add_font(value.find(slot), fonts);
    }
  }
  collect_fonts(value, fonts);
}

// A paragraph mark's copies of its source's own formatting: every font they name is one the
// source view's scan of the whole model found, so they are not read again.
bool copies_source_formatting(std::string_view key) {
  return key == "_originalFormatting" || key == "_originalRunBoundaries";
}

edit::AnyResult to_any(const Value& value, crdt::ValueArena* values) {
  return values != nullptr ? edit::json_to_any(value, *values) : edit::json_to_any(value);
}

void add_held_font(const crdt::Any* name, FontSet& fonts) {
  const crdt::AnyText* text = name != nullptr ? name->if_text() : nullptr;
  if (text == nullptr) return;
  const std::string_view trimmed = trim_white_space(text->view());
  if (!trimmed.empty() && !fonts.contains(trimmed)) fonts.emplace(trimmed);
}

// The fonts a held value names under `key` and at any depth within it, as visit_font_entry.
void visit_held_font_entry(std::string_view key, const crdt::Any& value, FontSet& fonts) {
  std::vector<std::pair<std::string_view, const crdt::Any*>> pending{{key, &value}};
  while (!pending.empty()) {
    const auto [at_key, at] = pending.back();
    pending.pop_back();
    if (names_fonts(at_key)) {
      if (at->if_text() != nullptr) {
        add_held_font(at, fonts);
      } else if (const crdt::AnyMap* slots = at->if_map()) {
        for (std::string_view slot : {"ascii", "hAnsi", "eastAsia", "cs"}) add_held_font(slots->find(slot), fonts);
      }
    }
    if (const crdt::AnyArray* items = at->if_array()) {
      for (const crdt::Any& item : *items) pending.emplace_back(std::string_view(), &item);
    } else if (const crdt::AnyMap* members = at->if_map()) {
      for (const auto& [member_key, member] : *members) pending.emplace_back(member_key.view(), &member);
    }
  }
}

// The fonts an item's attributes and payload name, its payload's source formatting copies apart.
void add_item_fonts(const StoryItem& item, FontSet& fonts) {
  for (const auto& [key, value] : item.attributes()) visit_font_entry(key.view(), value, fonts);
  const Embed* embed = item.embed();
  if (embed == nullptr) return;
  for (const auto& [key, value] : embed->payload)
    if (!copies_source_formatting(key.view())) visit_font_entry(key.view(), value, fonts);
  for (const auto& [key, value] : embed->held_payload)
    if (!copies_source_formatting(key.view())) visit_held_font_entry(key.view(), value, fonts);
}

// Lets go of what an item holds once its operation is built, so a story's items and its
// operations are never both held whole.
void release(StoryItem& item) {
  item.format.reset();
  item.content.emplace<std::string>();
  item.comment = std::nullopt;
  item.length = 0;
}

}  // namespace

void collect_fonts(const Value& value, FontSet& fonts) {
  // The containers still to read, on an explicit stack: whole model trees pass through here, and
  // most of their members are scalars that need no visit of their own.
  std::vector<const Value*> pending;
  auto push_container = [&pending](const Value& item) {
    if (item.is_array() || item.is_object()) pending.push_back(&item);
  };
  push_container(value);
  while (!pending.empty()) {
    const Value& at = *pending.back();
    pending.pop_back();
    if (at.is_array()) {
      for (const Value& item : at.as_array()) push_container(item);
      continue;
    }
    for (const auto& [key, item] : at.as_object()) {
      if (names_fonts(key.view())) {
        if (item.is_string()) {
          add_font(&item, fonts);
        } else if (item.is_object()) {
          for (std::string_view slot : {"ascii", "hAnsi", "eastAsia", "cs"}) add_font(item.find(slot), fonts);
        }
      }
      push_container(item);
    }
  }
}

std::expected<StoryChunks, edit::UnholdableNumberError> build_story_chunks(StoryRecord record, crdt::ValueArena* values,
                                                                           FontNames font_names,
                                                                           SharedAttributes* shared) {
  auto attributes_of = [shared](const StoryItem& item) {
    return shared != nullptr ? shared->of(item) : converted_attributes(item.attributes());
  };
  StoryChunks chunks;
  chunks.story_key = std::move(record.key);
  // At most one operation per item, as texts only join: sized once, not doubled as it grows.
  chunks.operations.reserve(record.items.size() + record.comment_ranges.size());
  std::uint32_t offset = 0;
  std::string pending;
  std::uint32_t pending_units = 0;  // the UTF-16 length of `pending`, from its items' lengths
  std::size_t pending_item = 0;     // the item whose attributes the pending text carries

  auto flush = [&]() -> std::expected<void, edit::UnholdableNumberError> {
    if (pending.empty()) return {};
    auto attributes = attributes_of(record.items[pending_item]);
    if (!attributes) return std::unexpected(std::move(attributes.error()));
    release(record.items[pending_item]);
    chunks.operations.push_back({edit::RawOp::InsertText{std::move(pending), std::move(*attributes), offset, pending_units}});
    offset += pending_units;
    pending.clear();
    pending_units = 0;
    return {};
  };

  for (std::size_t i = 0; i < record.items.size(); ++i) {
    StoryItem& item = record.items[i];
    if (font_names == FontNames::Collect) add_item_fonts(item, chunks.fonts);

    if (std::string* text = std::get_if<std::string>(&item.content)) {
      if (!pending.empty() && record.items[pending_item].same_attributes(item)) {
        pending += *text;
        pending_units += item.length;
        release(item);
        continue;
      }
      if (auto flushed = flush(); !flushed) return std::unexpected(std::move(flushed.error()));
      pending = std::move(*text);
      pending_units = item.length;
      pending_item = i;
      continue;
    }
    if (auto flushed = flush(); !flushed) return std::unexpected(std::move(flushed.error()));
    Embed& embed = *std::get<OwnedBox<Embed>>(item.content);
    edit::RawOp::InsertEmbed insert;
    insert.kind = std::move(embed.kind);
    if (embed.held) {
      insert.entries = std::move(embed.held_payload);
    } else {
      insert.entries.reserve(embed.payload.size());
      for (const auto& [key, value] : embed.payload) {
        auto converted = to_any(value, values);
        if (!converted) return std::unexpected(std::move(converted.error()));
        insert.entries.emplace_back(values != nullptr ? values->key(key.view()) : json::String(key.view()),
                                    std::move(*converted));
      }
    }
    auto attributes = attributes_of(item);
    if (!attributes) return std::unexpected(std::move(attributes.error()));
    release(item);
    insert.attributes = std::move(*attributes);
    insert.index = offset;
    chunks.operations.push_back({std::move(insert)});
    offset += 1;
  }
  if (auto flushed = flush(); !flushed) return std::unexpected(std::move(flushed.error()));

  for (CommentRangeSet& set : record.comment_ranges) {
    edit::RawOp::AddComment comment;
    comment.id = std::move(set.comment_id);
    comment.ranges = std::move(set.ranges);
    chunks.operations.push_back({std::move(comment)});
  }
  return chunks;
}

}  // namespace qo::seed
