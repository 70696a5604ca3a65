// Random edits checked against a plain list of units: positions, attributes, item ids and the
// resolution of sticky positions must agree after every step, whatever the runs were cut into.
#include <gtest/gtest.h>

#include <random>

#include "crdt_fixture.h"

namespace {

using namespace crdt_test;

// One inserted unit with everything the text should report about it. A removed unit keeps its
// place in the list with the flag set, since sticky positions on it must still resolve to a place
// between its neighbours.
struct Unit {
  char letter;  // '#' for an embed
  std::uint32_t clock;
  bool removed = false;
  std::map<std::string, std::int64_t> attributes;
};

// The reference the text is checked against, in document order. Two kinds of index are in play: a
// live index counts units not removed, as the text's own methods do, and a slot counts all units
// in the vector.
struct Model {
  std::vector<Unit> units;

  std::size_t live_len() const {
    std::size_t n = 0;
    for (const Unit& unit : units) n += unit.removed ? 0 : 1;
    return n;
  }
  // Index in `units` of live unit `index`.
  std::size_t slot(std::size_t index) const {
    for (std::size_t i = 0; i < units.size(); ++i) {
      // The short circuit means index-- runs for live units only. With units a, removed b and c,
      // slot(1) passes over b and returns 2. An index past the last live unit gives units.size().
      if (!units[i].removed && index-- == 0) return i;
    }
    return units.size();
  }
  // New units go directly behind the live unit on their left, ahead of removed units that follow
  // it. With a, removed b and c, index 1 gives slot 1, not 2. This choice affects where positions
  // on removed units resolve later.
  std::size_t insertion_slot(std::size_t index) const { return index == 0 ? 0 : slot(index - 1) + 1; }
  // The unit at `slot_index` itself is not counted, so for a live unit the result is its live
  // index.
  std::size_t live_before(std::size_t slot_index) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < slot_index; ++i) n += units[i].removed ? 0 : 1;
    return n;
  }
};

AnyMap attribute_map(const std::map<std::string, std::int64_t>& attributes) {
  AnyMap map;
  for (const auto& [key, value] : attributes) map.set(key, Any::integer(value));
  return map;
}

// Spreads the chunks into one letter and one attribute map per unit, so the comparison does not
// depend on where the text was cut into runs.
void expect_same(const Txn& txn, const TextRef& text, const Model& model, int step) {
  ASSERT_EQ(text.len(txn), model.live_len()) << "step " << step;
  std::string letters;
  std::vector<AnyMap> attributes;
  for (const Chunk& chunk : text.chunks(txn)) {
    if (const auto* held = std::get_if<std::string>(&chunk.content)) {
      ASSERT_EQ(chunk.length, held->size()) << "step " << step;  // one unit per letter
      for (char c : *held) {
        letters.push_back(c);
        attributes.push_back(chunk.attributes);
      }
    } else {
      ASSERT_EQ(chunk.length, 1u) << "step " << step;
      letters.push_back('#');
      attributes.push_back(chunk.attributes);
    }
  }
  std::string expected_letters;
  std::vector<AnyMap> expected_attributes;
  for (const Unit& unit : model.units) {
    if (unit.removed) continue;
    expected_letters.push_back(unit.letter);
    expected_attributes.push_back(attribute_map(unit.attributes));
  }
  ASSERT_EQ(letters, expected_letters) << "step " << step;
  ASSERT_TRUE(attributes == expected_attributes) << "step " << step;
}

TEST(TextModel, RandomEditsAgreeWithAPlainList) {
  std::mt19937 random(11);
  auto below = [&](std::size_t n) { return static_cast<std::uint32_t>(random() % n); };
  const std::string keys[] = {"k0", "k1", "k2"};
  Doc doc = make_doc();
  TextRef text = make_text(doc);  // clock 0
  Model model;
  // Only inserted units advance this clock. The ids checked below therefore also prove that
  // removing and formatting use up none.
  std::uint32_t next_clock = 1;
  std::vector<std::pair<StickyPosition, std::uint32_t>> remembered;  // position, clock of its unit
  // A single transaction spans all the steps, so each read has to see the edits made before it.
  auto txn = doc.write(local_origin());
  for (int step = 0; step < 1500; ++step) {
    const std::uint32_t len = static_cast<std::uint32_t>(model.live_len());
    const int action = static_cast<int>(below(10));
    // An empty text forces an insert, because below(0) in the other branches would divide by zero.
    // A forced insert with an action of 4 or more adds letters, as only action 0 adds an embed.
    if (action < 4 || len == 0) {
      const std::uint32_t at = below(len + 1);
      std::map<std::string, std::int64_t> attributes;
      if (below(2) == 0) attributes[keys[below(3)]] = below(3);
      std::size_t slot = model.insertion_slot(at);
      if (action == 0) {
        text.insert_embed(txn, at, Any::integer(step), attribute_map(attributes));
        model.units.insert(model.units.begin() + static_cast<std::ptrdiff_t>(slot), Unit{'#', next_clock++, false, attributes});
      } else {
        std::string letters;
        for (std::uint32_t i = 0, n = 1 + below(6); i < n; ++i) letters.push_back(static_cast<char>('a' + below(26)));
        text.insert(txn, at, letters, attribute_map(attributes));
        for (char c : letters) {
          // Advancing `slot` along with the clock keeps the letters in typed order, one clock
          // each.
          model.units.insert(model.units.begin() + static_cast<std::ptrdiff_t>(slot++), Unit{c, next_clock++, false, attributes});
        }
      }
    } else if (action < 6) {
      const std::uint32_t at = below(len);
      // Draws 0 to 5 units without passing the end of the text; zero is a valid draw and must
      // change nothing.
      const std::uint32_t n = below(std::min<std::uint32_t>(len - at, 5) + 1);
      text.remove_range(txn, at, n);
      // `at` stays the same on each pass, because flagging a unit moves the next live one to that
      // index. Formatting below removes nothing and so steps through at + i.
      for (std::uint32_t i = 0; i < n; ++i) model.units[model.slot(at)].removed = true;
    } else if (action < 8) {
      const std::uint32_t at = below(len);
      const std::uint32_t n = below(len - at + 1);
      const std::string& key = keys[below(3)];
      const bool clear = below(3) == 0;
      const std::int64_t value = below(3);
      // A null value clears the attribute, which the model mirrors by erasing the key instead of
      // storing null.
      text.format(txn, at, n, AnyMap{{key, clear ? Any() : Any::integer(value)}});
      for (std::uint32_t i = 0; i < n; ++i) {
        auto& attributes = model.units[model.slot(at + i)].attributes;
        if (clear) {
          attributes.erase(key);
        } else {
          attributes[key] = value;
        }
      }
    } else {
      const std::uint32_t at = below(len);
      const bool after = below(2) == 0;
      // Both associations aim at the live unit `at`: After names the unit right of the index,
      // Before the one left of it, hence at + 1. As a unit exists on the chosen side, the scope is
      // an item id and never the text itself.
      const std::uint32_t index = after ? at : at + 1;
      const std::uint32_t clock = model.units[model.slot(at)].clock;
      auto position = text.sticky_at(txn, index, after ? Association::After : Association::Before);
      ASSERT_TRUE(position.has_value());
      ASSERT_EQ(std::get<ItemId>(position->scope), (ItemId{1, clock})) << "step " << step;
      remembered.emplace_back(*position, clock);
    }
    expect_same(txn, text, model, step);
    if (step % 50 == 0) {
      for (const auto& [position, clock] : remembered) {
        // The search needs no end check, since units are flagged and never erased, so a remembered
        // clock is still in the list.
        std::size_t slot = 0;
        while (model.units[slot].clock != clock) ++slot;
        std::uint32_t expected = static_cast<std::uint32_t>(model.live_before(slot));
        // Before means the gap behind its unit and adds one only while that unit lives. With three
        // live units ahead, it resolves to 4, then to 3 once the unit is removed; After gives 3 in
        // both cases.
        if (!model.units[slot].removed && position.association == Association::Before) ++expected;
        auto resolved = txn.resolve_sticky(position);
        ASSERT_TRUE(resolved.has_value());
        ASSERT_EQ(resolved->second, expected) << "step " << step;
      }
    }
  }
}

}  // namespace
