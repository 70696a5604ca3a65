/*
 * Reads and edits one text of an editing document through a light handle, with all content kept in
 * the shared DocState. Calls go from the transaction to that state, check that the handle belongs
 * to it, and then work on the text's type number. Writes also need a writable transaction and do
 * nothing once the text has left the document; otherwise they check the range before they change
 * anything. Reading goes the other way: live runs are gathered into chunks and turned from UTF-16
 * into UTF-8. Indexes and lengths count UTF-16 units, and an embed counts as one.
 */
#include <cstring>

#include "common/internal_fault.h"
#include "common/utf8.h"
#include "edit/crdt/doc_state.h"

namespace qo::crdt {

using detail::DocState;
using detail::kNone;
using detail::Stored;
using detail::TypeRecord;

namespace {

constexpr std::size_t kFirstChunks = 8;

// The handle check has to come first, because a type number has meaning only in the document that
// gave it out and callers use it directly as an index into `types`.
DocState& text_ref_state_for(const Txn& txn, const TextRef& text) {
  DocState& state = txn.state();
  state.check_handle(DocState::doc_of(text));
  return state;
}

// A text no longer in the document ignores writes, so it needs no range check either.
DocState* writable_state(WriteTxn& txn, const TextRef& text) {
  DocState& state = text_ref_state_for(txn, text);
  // This runs before the in_document test, so a write through an unsuitable transaction is checked
  // even when the text itself is gone.
  state.check_writable(txn);
  return state.in_document(DocState::type_of(text)) ? &state : nullptr;
}

std::u16string to_utf16(std::string_view utf8) {
  std::u16string units;
  detail::append_utf16(units, utf8);
  return units;
}

// A character past U+FFFF takes a high unit and then a low one: U+1F600 is D83D DE00.
bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The caller must have four readable units. The mask keeps bits 7 to 15 of each unit, so one
// non-ASCII unit makes the result non-zero: 0x00E9 leaves 0x0080. memcpy avoids an unaligned or
// aliased read.
bool four_ascii_units(const char16_t* units) {
  std::uint64_t word;
  std::memcpy(&word, units, sizeof word);
  return (word & 0xFF80FF80FF80FF80ull) == 0;
}

// UTF-8 of UTF-16 units; a surrogate without its partner becomes U+FFFD. Written into room for
// three bytes a unit, the most any unit takes, so the loop appends nothing one byte at a time.
std::string to_utf8(std::u16string_view units) {
  std::string out(units.size() * 3, '\0');
  char* write = out.data();
  // Takes codes from 0x80 up only, as ASCII is written by the loop itself. Each branch writes the
  // leading bytes and the shared last line adds the final six bits: U+20AC gives E2 82 AC.
  auto put = [&write](char32_t code) {
    if (code < 0x800) {
      *write++ = static_cast<char>(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
      *write++ = static_cast<char>(0xE0 | (code >> 12));
      *write++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    } else {
      *write++ = static_cast<char>(0xF0 | (code >> 18));
      *write++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      *write++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    *write++ = static_cast<char>(0x80 | (code & 0x3F));
  };
  for (std::size_t i = 0; i < units.size(); ++i) {
    // Most text is ASCII: four such units are narrowed at once.
    if (i + 4 <= units.size() && four_ascii_units(units.data() + i)) {
      for (int k = 0; k < 4; ++k) write[k] = static_cast<char>(units[i + k]);
      write += 4;
      // The loop's own increment makes this a step of four.
      i += 3;
      continue;
    }
    const char16_t unit = units[i];
    if (unit < 0x80) {
      *write++ = static_cast<char>(unit);
    } else if (is_high_surrogate(unit) && i + 1 < units.size() && is_low_surrogate(units[i + 1])) {
      // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600. The bound test in the condition
      // keeps a high unit at the very end from reading past the view.
      put(static_cast<char32_t>(0x10000 + ((unit - 0xD800u) << 10) + (units[i + 1] - 0xDC00u)));
      ++i;
    } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
      put(U'\uFFFD');
    } else {
      put(static_cast<char32_t>(unit));
    }
  }
  // Cuts off the room not used: "aé" was given six bytes and wrote three.
  out.resize(static_cast<std::size_t>(write - out.data()));
  return out;
}

// Makes an embed run and the map it shows. The run comes first, since the map's type record takes
// the run's clock; the two lines after that link them both ways, from the map to its node and from
// the embed entry to the map.
std::uint32_t insert_embed_map_at(DocState& state, std::uint32_t text, std::uint32_t index,
                                  std::uint32_t attributes) {
  const std::uint32_t node = state.insert_run(text, index, {}, true, Stored{}, attributes);
  const std::uint32_t map = state.new_type(TypeRecord::Kind::Map, TypeRecord::Attach::Embed, text,
                                           state.nodes[node].clock, {});
  state.types[map].embed_node = node;
  state.embeds[state.nodes[node].content].type = map;
  return map;
}

}  // namespace

std::uint32_t TextRef::len(const Txn& txn) const { return text_ref_state_for(txn, *this).text_len(type_); }

// Neighbouring text runs with alike attributes become one chunk, and an embed is a chunk of its
// own. Conversion waits until a group is complete, so a surrogate pair split over two alike runs
// is whole again before to_utf8 sees it.
std::vector<Chunk> TextRef::chunks(const Txn& txn) const {
  const DocState& state = text_ref_state_for(txn, *this);
  std::vector<Chunk> chunks;
  // Most texts are a table cell's paragraph or two, of a few chunks: room for those at once,
  // instead of moving every chunk each time the list doubles.
  chunks.reserve(kFirstChunks);
  // The pending text views the document's units while its runs lie end to end there; runs from
  // apart are joined in `joined`.
  const std::u16string_view units(state.units);
  std::u16string joined;
  std::u16string_view pending;
  bool pending_joined = false;
  std::uint32_t pending_attributes = 0;
  // Closes the current group; without one it adds nothing, so no empty chunk appears. Clearing
  // `pending_joined` matters: left true, the next join would append to the old contents of
  // `joined` instead of starting from the pending run.
  auto flush = [&] {
    if (pending.empty()) return;
    chunks.push_back(Chunk{to_utf8(pending), state.attribute_sets.view(pending_attributes),
                           static_cast<std::uint32_t>(pending.size())});
    pending = {};
    pending_joined = false;
  };
  auto append = [&](std::u16string_view run) {
    if (pending.empty()) {
      pending = run;
    } else if (!pending_joined && pending.data() + pending.size() == run.data()) {
      // The run starts where the pending view ends, so the view only widens: units 10 to 14
      // followed by 14 to 20 become 10 to 20, with no copy.
      pending = std::u16string_view(pending.data(), pending.size() + run.size());
    } else {
      // Only the first join copies the pending view; later ones find it in `joined` already. The
      // view is taken again after each append, which may move the string's storage.
      if (!pending_joined) joined.assign(pending);
      joined.append(run);
      pending = joined;
      pending_joined = true;
    }
  };
  state.for_each_live(state.types[type_].root, [&](std::uint32_t node) {
    const detail::TextNode& run = state.nodes[node];
    if (run.embed) {
      // Text gathered so far must go out first, or it would land after the embed.
      flush();
      chunks.push_back(Chunk{state.out_of(state.embeds[run.content]), state.attribute_sets.view(run.attributes), 1});
      return;
    }
    if (!pending.empty() && !state.attribute_sets.alike(pending_attributes, run.attributes)) flush();
    if (pending.empty()) pending_attributes = run.attributes;
    append(units.substr(run.content, run.length));
  });
  // The last group has no following run to close it.
  flush();
  return chunks;
}

// Only the place between the two halves of a surrogate pair is refused: in units 61 D83D DE00,
// index 2 is false while 0, 1 and 3 are true. Index 0 returns early, so `index - 1` cannot wrap.
bool TextRef::is_char_boundary(const Txn& txn, std::uint32_t index) const {
  const DocState& state = text_ref_state_for(txn, *this);
  const std::uint32_t length = state.text_len(type_);
  if (index > length) return false;
  if (index == 0 || index == length) return true;
  return !(is_low_surrogate(state.unit_at(type_, index)) && is_high_surrogate(state.unit_at(type_, index - 1)));
}

// Anchors to the unit at `index` for after, or to the one before it for before. Where that side
// has no unit (after at the end, before at the start) the position names the whole text instead.
// Gives nothing for an index past the end or a detached text.
std::optional<StickyPosition> TextRef::sticky_at(const Txn& txn, std::uint32_t index,
                                                 Association association) const {
  const DocState& state = text_ref_state_for(txn, *this);
  const TypeRecord& record = state.types[type_];
  const std::uint32_t length = state.text_len(type_);
  if (index > length || record.attach == TypeRecord::Attach::Detached) return std::nullopt;
  const bool after = association == Association::After;
  if ((after && index < length) || (!after && index > 0)) {
    // Units of a run have consecutive clocks: offset 2 in a run with clock 40 is item 42.
    auto [node, offset] = state.find_unit(record.root, after ? index : index - 1);
    return StickyPosition{ItemId{state.client_id, state.nodes[node].clock + offset}, association};
  }
  if (record.attach == TypeRecord::Attach::Root) return StickyPosition{RootScope{record.name.str()}, association};
  return StickyPosition{NestedScope{ItemId{state.client_id, record.clock}}, association};
}

TypeIdentity TextRef::identity(const Txn& txn) const { return text_ref_state_for(txn, *this).identity(type_); }

void TextRef::insert(WriteTxn& txn, std::uint32_t index, std::string_view utf8, const AnyMap& attributes) const {
  DocState* state = writable_state(txn, *this);
  if (state == nullptr) return;
  // Checked before the empty-text return, so an empty insert still has its index checked.
  state->check_range(type_, index, 0);
  if (utf8.empty()) return;
  const std::uint32_t set = state->attribute_sets.intern_without_nulls(attributes);
  state->insert_utf8_run(type_, index, utf8, set);
}

void TextRef::insert_embed(WriteTxn& txn, std::uint32_t index, Any value, const AnyMap& attributes) const {
  DocState* state = writable_state(txn, *this);
  if (state == nullptr) return;
  state->check_range(type_, index, 0);
  const std::uint32_t set = state->attribute_sets.intern_without_nulls(attributes);
  // An embed run has no units of its own; kNone says that the stored value is not a nested type.
  state->insert_run(type_, index, {}, true, Stored{std::move(value), kNone}, set);
}

MapRef TextRef::insert_embed_map(WriteTxn& txn, std::uint32_t index, const AnyMap& attributes) const {
  DocState* state = writable_state(txn, *this);
  if (state == nullptr) {
    // The caller needs a map even when the text is gone, so it gets a new detached one that hangs
    // from no text.
    DocState& ignored = txn.state();
    return ignored.map_ref(ignored.new_type(TypeRecord::Kind::Map, TypeRecord::Attach::Detached, kNone, 0, {}));
  }
  state->check_range(type_, index, 0);
  const std::uint32_t set = state->attribute_sets.intern_without_nulls(attributes);
  return state->map_ref(insert_embed_map_at(*state, type_, index, set));
}

void TextRef::remove_range(WriteTxn& txn, std::uint32_t index, std::uint32_t length) const {
  DocState* state = writable_state(txn, *this);
  if (state == nullptr) return;
  state->check_range(type_, index, length);
  state->remove_units(type_, index, length);
}

void TextRef::format(WriteTxn& txn, std::uint32_t index, std::uint32_t length, const AnyMap& attributes) const {
  DocState* state = writable_state(txn, *this);
  if (state == nullptr) return;
  state->check_range(type_, index, length);
  state->format_units(type_, index, length, attributes);
}

// The cursor counts units of the text as the earlier steps left it. Retain 3, insert "ab", format
// 2 moves it to 3, 5 and 7 and formats units 5 and 6. It starts at 0 and passes only checked or
// just inserted units, so the inserts need no range check.
void TextRef::apply_delta(WriteTxn& txn, const std::vector<DeltaStep>& delta) const {
  DocState* state = writable_state(txn, *this);
  if (state == nullptr) return;
  std::uint32_t cursor = 0;
  for (const DeltaStep& step : delta) {
    switch (step.kind) {
      case DeltaStep::Kind::Retain:
        state->check_range(type_, cursor, step.length);
        cursor += step.length;
        break;
      case DeltaStep::Kind::Format:
        state->check_range(type_, cursor, step.length);
        state->format_units(type_, cursor, step.length, step.attributes);
        cursor += step.length;
        break;
      case DeltaStep::Kind::InsertText: {
        if (step.text.empty()) break;
        const std::u16string units = to_utf16(step.text);
        state->insert_run(type_, cursor, units, false, Stored{}, 0);
        // Moves by UTF-16 units, not UTF-8 bytes: "é" counts one here though it is two bytes in
        // the step.
        cursor += static_cast<std::uint32_t>(units.size());
        break;
      }
      case DeltaStep::Kind::InsertMap:
        insert_embed_map_at(*state, type_, cursor, 0);
        cursor += 1;
        break;
    }
  }
}

}  // namespace qo::crdt
