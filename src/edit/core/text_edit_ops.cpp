/*
 * Carries out the parts of a text edit: choosing the attributes new text inherits, removing a
 * range or marking it deleted, and picking the revision id. The helpers work from spans the caller
 * read before changing the story, and those spans must also cover the neighbours of the range.
 * Both ways of deleting spare the story's final pilcrow. Revision marks are maps under the `ins`
 * and `del` attributes, and a null there counts as no mark.
 */
#include "edit/core/text_edit_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/json/number_text.h"
#include "common/utf8.h"
#include "edit/core/editing_doc.h"

namespace qo::edit {
namespace {

const crdt::Any* attribute(const StorySpan& span, std::string_view key) {
  return span.attributes.find(key);
}

bool present(const crdt::Any* value) { return value != nullptr && !value->is_null(); }

bool holds(const StorySpan& span, std::uint32_t position) {
  // Subtracts instead of adding start and length, which could overflow; the first test keeps the
  // subtraction from going below zero.
  return span.start <= position && position - span.start < span.len;
}

bool is_pilcrow(const StorySpan& span) { return std::holds_alternative<span_content::Pilcrow>(span.content); }

// The span holding `position`, unless it is a pilcrow.
const StorySpan* non_pilcrow_at(std::span<const StorySpan> spans, std::uint32_t position) {
  for (const auto& span : spans) {
    if (holds(span, position)) return is_pilcrow(span) ? nullptr : &span;
  }
  return nullptr;
}

// Shortest round-trip digits written out without an exponent.
std::string positional_number_text(double value) {
  std::string text = json::ecma_number_text(value);
  const auto e = text.find('e');
  if (e == std::string::npos) return text;
  // The number after the 'e' may carry a sign: "1.5e+21" gives 21 and "1e-7" gives -7.
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string sign;
  std::string mantissa = text.substr(0, e);
  if (mantissa[0] == '-') {
    sign = "-";
    mantissa.erase(0, 1);
  }
  std::string digits;
  for (char c : mantissa) {
    if (c != '.') digits.push_back(c);
  }
  // The value is 0.d1d2... times 10^(exponent + 1).
  const int point = exponent + 1;
  // For 1e-7 the point is -6, so six zeros precede the digit: 0.0000001.
  if (point <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  // For 1.5e+21 the digits are "15" and the point is 22, so twenty zeros are appended.
  if (static_cast<std::size_t>(point) >= digits.size()) {
    return sign + digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  }
  return sign + digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
}

// The first pilcrow at or after `start`.
std::optional<crdt::MapRef> first_pilcrow_from(const crdt::Txn& txn, const crdt::TextRef& text,
                                               std::uint32_t start) {
  std::uint32_t position = 0;
  for (const auto& chunk : text.chunks(txn)) {
    if (std::holds_alternative<std::string>(chunk.content)) {
      position += chunk.length;
      continue;
    }
    const auto* map = std::get_if<crdt::MapRef>(&std::get<crdt::Out>(chunk.content));
    if (position >= start && map != nullptr && map_string(txn, *map, "_kind") == "pilcrow") return *map;
    ++position;
  }
  return std::nullopt;
}

}  // namespace

// Leaves out revision marks, so new text does not take over someone's insertion or deletion, and
// nulls, which stand for no attribute.
CarriedAttributes text_span_attributes(const StorySpan& span) {
  CarriedAttributes carried;
  for (const auto& [key, value] : span.attributes) {
    if (key == "ins" || key == "del" || value.is_null()) continue;
    carried.emplace_back(key, value);
  }
  return carried;
}

// The text before the position wins over the text after it. A pilcrow on either side counts as
// nothing there, so at the start of a paragraph the attributes come from what follows.
CarriedAttributes insertion_point_attributes(std::span<const StorySpan> spans, std::uint32_t position) {
  const StorySpan* previous = position == 0 ? nullptr : non_pilcrow_at(spans, position - 1);
  const StorySpan* following = non_pilcrow_at(spans, position);
  const StorySpan* source = previous != nullptr ? previous : following;
  if (source == nullptr) return {};
  CarriedAttributes carried = text_span_attributes(*source);
  // A hyperlink carries over only when the position lies within it, with an equal link on both
  // sides. Text added at either edge of a link stays outside it.
  std::erase_if(carried, [&](const auto& entry) {
    if (entry.first != "hyperlink") return false;
    if (source != previous || following == nullptr) return true;
    const auto* next_link = attribute(*following, "hyperlink");
    return next_link == nullptr || !(*next_link == entry.second);
  });
  return carried;
}

// When paragraphs merge, the surviving pilcrow takes over the `paraId` and properties of the first
// removed one. In "ab¶cd¶ef¶", deleting [1, 4) leaves "ad¶ef¶", and the first pilcrow there,
// formerly the second, now carries the first one's entries.
void delete_text_range(crdt::WriteTxn& txn, const crdt::TextRef& text, std::uint32_t start,
                       std::uint32_t end, std::span<const StorySpan> spans) {
  const StorySpan* first_removed = nullptr;
  for (const auto& span : spans) {
    if (is_pilcrow(span) && span.start >= start && span.start < end) {
      first_removed = &span;
      break;
    }
  }
  const auto last = find_last_pilcrow(txn, text);
  // Copied before any removal, while the pilcrow's map is still part of the story.
  std::string saved_id;
  std::vector<std::pair<std::string, crdt::Any>> saved_attributes;
  if (first_removed != nullptr) {
    const auto& map = std::get<span_content::Pilcrow>(first_removed->content).map;
    saved_id = map_string(txn, map, "paraId").value_or("");
    for (const auto& [key, value] : map.entries(txn)) {
      if (auto kept = attrs_without_kind_and_para_id(key, value)) saved_attributes.push_back(std::move(*kept));
    }
  }
  std::optional<crdt::MapRef> target;
  if (last && last->first >= start && last->first < end) {
    // The final pilcrow stays: remove the pieces after and before it, the later one first.
    const std::uint32_t e = last->first;
    if (e + 1 < end) text.remove_range(txn, e + 1, end - (e + 1));
    if (start < e) text.remove_range(txn, start, e - start);
    target = last->second;
  } else {
    text.remove_range(txn, start, end - start);
    if (first_removed == nullptr) return;
    // The removal has closed the gap, so the pilcrow ending the merged paragraph is the first one
    // from `start` on.
    target = first_pilcrow_from(txn, text, start);
    if (!target) return;
  }
  if (first_removed == nullptr) return;
  // Equal ids mean the target already has the right identity, as when the final pilcrow is the
  // only one in the range.
  if (map_string(txn, *target, "paraId").value_or("") == saved_id) return;
  // The target's own entries go first; otherwise a property the removed pilcrow lacked would
  // survive the merge.
  for (const auto& key : keys_except_kind(txn, *target)) target->remove(txn, key);
  target->set(txn, "paraId", crdt::Any::text(saved_id));
  for (auto& [key, value] : saved_attributes) target->set(txn, key, value);
}

// Text the same author inserted is really removed, since it was only a proposal of theirs; other
// content stays and gets the `del` mark. Content already marked deleted keeps its first mark.
void mark_range_deleted(crdt::WriteTxn& txn, const crdt::TextRef& text, std::string_view author,
                        const crdt::Any& mark, std::uint32_t start, std::uint32_t end,
                        std::span<const StorySpan> spans) {
  const auto last = find_last_pilcrow(txn, text);
  // From the last span back, so removing a later piece never moves an earlier one.
  for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
    // Clips the span to the range. Spans that only touch the range, as the neighbours in a wider
    // window do, come out empty and are skipped.
    const std::uint32_t from = std::max(start, span->start);
    const std::uint32_t to = std::min<std::uint64_t>(end, std::uint64_t{span->start} + span->len);
    if (to <= from) continue;
    const auto* deleted = attribute(*span, "del");
    if (const auto* pilcrow = std::get_if<span_content::Pilcrow>(&span->content)) {
      if ((last && span->start == last->first) || present(deleted)) continue;
      text.format(txn, span->start, 1, single_attribute_map("del", mark));
      // The mark is stored twice for a pilcrow: as an attribute in the text and inside its own
      // map.
      pilcrow->map.set(txn, "pPrDel", mark);
      continue;
    }
    // Tested before the `del` mark, so the author's own insertion is removed even when it is
    // already marked deleted.
    const auto* inserted = attribute(*span, "ins");
    if (present(inserted) && inserted->if_map() != nullptr) {
      const auto* by = inserted->if_map()->find("author");
      if (by != nullptr && by->if_text() != nullptr && *by->if_text() == author) {
        text.remove_range(txn, from, to - from);
        continue;
      }
    }
    if (present(deleted)) continue;
    text.format(txn, from, to - from, single_attribute_map("del", mark));
  }
}

// Both marks are set last and explicitly, with null for none, so that text inserted within a
// marked run does not pick up the marks around it.
crdt::AnyMap build_insert_attributes(const CarriedAttributes& carried, std::optional<crdt::Any> mark) {
  crdt::AnyMap attributes;
  for (const auto& [key, value] : carried) attributes.set(key, value);
  attributes.set("ins", mark ? std::move(*mark) : crdt::Any());
  attributes.set("del", crdt::Any());
  return attributes;
}

// Reuses the id of the author's own revision touching the edit, so that adjoining edits form one
// revision. The start is tried before the end, and `ins` before `del` at each; only when none
// match is a new local id drawn.
std::string revision_id_for_edit(std::span<const StorySpan> spans, std::uint32_t start,
                                 std::uint32_t end, const EditStamp& stamp, EditingDoc& doc) {
  for (auto [position, key] : {std::pair{start, "ins"}, {start, "del"}, {end, "ins"}, {end, "del"}}) {
    if (auto id = find_adjacent_revision_id(spans, position, key, stamp.author)) return *id;
  }
  return doc.local_id();
}

// Spans ending at the position are tried before those starting there. A position strictly inside a
// span matches neither loop.
std::optional<std::string> find_adjacent_revision_id(std::span<const StorySpan> spans,
                                                     std::uint32_t position, std::string_view key,
                                                     std::string_view author) {
  auto try_span = [&](const StorySpan& span) -> std::optional<std::string> {
    const auto* value = attribute(span, key);
    return value != nullptr ? mark_revision_id(*value, author) : std::nullopt;
  };
  for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
    if (std::uint64_t{span->start} + span->len != position) continue;
    if (auto id = try_span(*span)) return id;
  }
  for (const auto& span : spans) {
    if (span.start != position) continue;
    if (auto id = try_span(span)) return id;
  }
  return std::nullopt;
}

std::optional<std::string> mark_revision_id(const crdt::Any& value, std::string_view author) {
  const auto* mark = value.if_map();
  if (mark == nullptr || mark->empty()) return std::nullopt;
  const auto* by = mark->find("author");
  if (by == nullptr || by->if_text() == nullptr || *by->if_text() != author) return std::nullopt;
  const auto* id = mark->find("id");
  // Read only when `id` is absent; an `id` of an unusable type is not replaced by it.
  if (id == nullptr) id = mark->find("revisionId");
  if (id == nullptr) return std::nullopt;
  if (const auto* text = id->if_text()) return text->str();
  if (id->is(crdt::Any::Kind::Integer)) return std::to_string(id->as_integer());
  // Infinities and NaN have no digits to write, so they give no id.
  if (id->is(crdt::Any::Kind::Number) && std::isfinite(id->as_number())) {
    return positional_number_text(id->as_number());
  }
  return std::nullopt;
}

// `id` and `author` are the keys `mark_revision_id` reads back when a later edit touches this one.
crdt::Any build_revision_mark(std::string revision_id, const EditStamp& stamp) {
  return crdt::Any::map({{"id", crdt::Any::text(std::move(revision_id))},
                         {"author", crdt::Any::text(stamp.author)},
                         {"date", crdt::Any::text(stamp.timestamp)}});
}

crdt::AnyMap single_attribute_map(std::string key, crdt::Any value) {
  crdt::AnyMap attributes;
  attributes.set(std::move(key), std::move(value));
  return attributes;
}

// Caps at UINT32_MAX instead of wrapping, so an oversized text never looks short.
std::uint32_t utf16_len(std::string_view text) {
  const std::size_t length = utf16_length(text);
  return length > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(length);
}

}  // namespace qo::edit
