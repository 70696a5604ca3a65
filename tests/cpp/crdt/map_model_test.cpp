// Random writes to a nested map checked against a plain ordered map: entries, lookups and the net
// change each transaction reports must agree, for maps of a few keys and maps of hundreds written
// in no particular order.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "crdt_fixture.h"

namespace {

using namespace crdt_test;

using Plain = std::map<std::string, std::int64_t>;

// Walks entries and model side by side, which works because std::map sorts string keys in the same
// byte order as entries(). The length check comes first and leaves the function on failure, so
// `expected` cannot run past the end of the model. A failed assertion ends only this helper, not
// the test that called it.
void expect_same_entries(const Txn& txn, const MapRef& map, const Plain& model, int step) {
  ASSERT_EQ(map.len(txn), model.size()) << "step " << step;
  auto entries = map.entries(txn);
  auto expected = model.begin();
  for (const auto& [key, value] : entries) {
    ASSERT_EQ(key, expected->first) << "step " << step;
    ASSERT_EQ(std::get<Any>(value), Any::integer(expected->second)) << "step " << step;
    ++expected;
  }
}

TEST(MapModel, RandomWritesAgreeWithAPlainMap) {
  // With six keys, writes often hit the same key within one transaction; with 400 they spread over
  // a large map. The key count also seeds the generator, so each size replays the same edits on
  // every run.
  for (const std::uint32_t key_count : {6u, 400u}) {
    std::mt19937 random(key_count);
    auto below = [&](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
    Doc doc = make_doc();
    std::optional<MapRef> map;
    {
      auto txn = doc.write(local_origin());
      map = root(txn, "stories").set_map(txn, "nested");
    }
    std::vector<std::map<std::string, std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>>> events;
    Subscription subscription;
    {
      auto txn = doc.read();
      subscription = map->observe(txn, [&](const Txn&, const MapEvent& event) {
        auto& changes = events.emplace_back();
        for (const KeyChange& change : event.keys) {
          auto value_of = [](const std::optional<Out>& out) -> std::optional<std::int64_t> {
            // Absence has to survive the conversion, because an insert has no old value and a
            // removal has no new one.
            if (!out) return std::nullopt;
            // This test stores integers only, so neither the variant access nor as_integer() can
            // meet another kind.
            return std::get<Any>(*out).as_integer();
          };
          changes[change.key] = {value_of(change.old_value), value_of(change.new_value)};
        }
      });
    }
    Plain model;
    for (int step = 0; step < 60; ++step) {
      const Plain before = model;
      const std::size_t events_before = events.size();
      {
        auto txn = doc.write(local_origin());
        // `writes` is drawn once, in the loop header: 1 to 4 writes for six keys and 1 to 201 for
        // 400.
        for (std::uint32_t write = 0, writes = 1 + below(key_count / 2 + 1); write < writes; ++write) {
          const std::string key = "k" + std::to_string(below(key_count));
          if (below(4) == 0) {
            // remove() must tell whether the key was there, just as erase() does by returning 1 or
            // 0.
            EXPECT_EQ(map->remove(txn, key), model.erase(key) == 1) << "step " << step;
          } else {
            const std::int64_t value = below(1000);
            map->set(txn, key, Any::integer(value));
            model[key] = value;
          }
          const auto found = model.find(key);
          ASSERT_EQ(map->contains(txn, key), found != model.end());
          if (found != model.end()) {
            ASSERT_EQ(std::get<Any>(*map->get(txn, key)), Any::integer(found->second));
          }
        }
        // Checked while the transaction is still open, so reads have to see its own writes. The
        // event arrives only when this block ends.
        expect_same_entries(txn, *map, model, step);
      }
      // Holds in one direction only. A changed model demands exactly one event, but writes that
      // cancel out or store the same value again may or may not be reported.
      if (model != before) {
        ASSERT_EQ(events.size(), events_before + 1) << "step " << step;
      }
      if (events.size() == events_before) continue;
      // Each reported key goes from its value before the transaction to its value now.
      for (const auto& [key, change] : events.back()) {
        auto then = before.find(key);
        auto now = model.find(key);
        // A side on which the key is absent counts as nullopt: a key that held 3 and was removed
        // must read 3 then nullopt, however often it was written in between.
        ASSERT_EQ(change.first, then == before.end() ? std::nullopt : std::optional(then->second)) << key;
        ASSERT_EQ(change.second, now == model.end() ? std::nullopt : std::optional(now->second)) << key;
      }
    }
  }
}

}  // namespace
