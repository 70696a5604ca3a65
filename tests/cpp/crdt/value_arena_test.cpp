// A document keeps the values it takes in its own arena: what it reads back must equal what was
// written, after the writer's values are gone, whatever the values hold.
#include "edit/crdt/value_arena.h"

#include <gtest/gtest.h>

#include "crdt_fixture.h"

namespace {

using namespace crdt_test;

const std::string kLong = "a text longer than any held inline";

Any sample(int seed) {
  return Any::map({{"bytes", Any::bytes({1, 2, static_cast<std::uint8_t>(seed)})},
                   {kLong, Any::array({Any::text(kLong + std::to_string(seed)), Any::number(seed), Any()})},
                   {"nested", Any::map({{"short", Any::text("s")}, {kLong, Any::map({{kLong, Any::boolean(true)}})}})}});
}

Any deep(int depth) {
  Any value = Any::text(kLong);
  for (int i = 0; i < depth; ++i) {
    AnyArray items;
    items.push_back(std::move(value));
    value = Any::array(std::move(items));
  }
  return value;
}

TEST(ValueArena, DocumentReadsBackWhatItTook) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  std::optional<MapRef> map;
  {
    auto txn = doc.write(local_origin());
    map = root(txn, "stories").set_map(txn, "values");
    map->reserve(txn, 3);
    for (int i = 0; i < 40; ++i) map->set(txn, kLong + std::to_string(i), sample(i));  // past the flat array
    map->set(txn, "deep", deep(100000));
    text.insert(txn, 0, "x", AnyMap{{"mark", sample(7)}});
    text.insert_embed(txn, 1, sample(8), AnyMap{{"mark", sample(9)}});
    map->set(txn, kLong + "3", sample(33));  // replaces a held value
    EXPECT_TRUE(map->remove(txn, kLong + "4"));
  }
  auto txn = doc.read();
  EXPECT_EQ(map->len(txn), 40u);
  for (int i = 0; i < 40; ++i) {
    auto got = map->get(txn, kLong + std::to_string(i));
    if (i == 4) {
      EXPECT_FALSE(got);
      continue;
    }
    ASSERT_TRUE(got) << i;
    EXPECT_EQ(std::get<Any>(*got), sample(i == 3 ? 33 : i)) << i;
  }
  EXPECT_EQ(std::get<Any>(*map->get(txn, "deep")), deep(100000));
  const auto chunks = text.chunks(txn);
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_EQ(chunks[0].attributes, (AnyMap{{"mark", sample(7)}}));
  EXPECT_EQ(std::get<Any>(std::get<Out>(chunks[1].content)), sample(8));
  EXPECT_EQ(chunks[1].attributes, (AnyMap{{"mark", sample(9)}}));
}

// A chunk's attributes share the document's own entries: whatever the reader does with them, the
// document reads back what was written.
TEST(ValueArena, ChunkAttributesChangeWithoutChangingTheDocument) {
  Doc doc = make_doc();
  TextRef text = make_text(doc);
  const AnyMap written{{"a", sample(1)}, {"b", Any::text(kLong)}};
  {
    auto txn = doc.write(local_origin());
    text.insert(txn, 0, "xy", written);
  }
  auto txn = doc.read();
  auto set = text.chunks(txn);
  set[0].attributes.set("a", Any::integer(1));
  auto erased = text.chunks(txn);
  erased[0].attributes.erase("b");
  auto found = text.chunks(txn);
  *found[0].attributes.find("b") = Any();
  EXPECT_EQ(set[0].attributes, (AnyMap{{"a", Any::integer(1)}, {"b", Any::text(kLong)}}));
  EXPECT_EQ(erased[0].attributes, (AnyMap{{"a", sample(1)}}));
  EXPECT_EQ(text.chunks(txn)[0].attributes, written);
}

// Values built in the arena are held; written into the document they are taken as they stand,
// and writing through a held container gives the writer a value of its own.
TEST(ValueArena, BuiltValuesAreHeldAndTakenAsTheyStand) {
  Doc doc = make_doc();
  ValueArena& values = doc.value_arena();
  auto [array, slots] = values.array(2);
  slots[0] = values.text(kLong);
  auto [inner, entries] = values.map(1);
  entries[0].key = values.key(kLong);
  entries[0].value = Any::integer(5);
  slots[1] = std::move(inner);
  EXPECT_TRUE(array.is_held());
  const Any expected = Any::array({Any::text(kLong), Any::map({{kLong, Any::integer(5)}})});
  EXPECT_EQ(array, expected);

  Any changed = array;
  EXPECT_FALSE(changed.is_held());
  Any written = std::move(array);
  {
    auto txn = doc.write(local_origin());
    root(txn, "stories").set(txn, "built", std::move(written));
  }
  auto txn = doc.read();
  EXPECT_EQ(std::get<Any>(*root(txn, "stories").get(txn, "built")), expected);

  auto [grown, grown_slots] = values.array(1);
  grown_slots[0] = values.text(kLong);
  grown.as_array().push_back(Any::text(kLong));  // the caller's own storage from here on
  EXPECT_FALSE(grown.is_held());
  EXPECT_EQ(grown, Any::array({Any::text(kLong), Any::text(kLong)}));
}

TEST(ValueArena, RepeatedTextsShareTheirBytes) {
  Doc doc = make_doc();
  ValueArena& values = doc.value_arena();
  const Any first = values.repeated_text(kLong);
  const Any other = values.repeated_text(kLong + "!");
  const Any again = values.repeated_text(kLong);
  const Any short_text = values.repeated_text("s");
  for (const Any* value : {&first, &other, &again, &short_text}) EXPECT_TRUE(value->is_held());
  EXPECT_EQ(again.if_text()->data(), first.if_text()->data());
  EXPECT_NE(other.if_text()->data(), first.if_text()->data());
  EXPECT_EQ(again, Any::text(kLong));
  EXPECT_EQ(other, Any::text(kLong + "!"));
  EXPECT_EQ(short_text, Any::text("s"));
  Any written = again;  // a copy owns its text, as any copy of a held value
  EXPECT_FALSE(written.is_held());
  EXPECT_EQ(written, first);
}

// Equal maps of scalars share one held map; a map holding a container, or one that differs, is
// held apart. Changing a map that shares leaves the others as they were.
TEST(ValueArena, RepeatedFlatMapsShareTheirEntries) {
  Doc doc = make_doc();
  ValueArena& values = doc.value_arena();
  const auto revision = [](const std::string& author) {
    return Any::map({{"author", Any::text(author)}, {"date", Any::text(kLong)}, {"id", Any::number(1)}});
  };
  const auto entries_of = [](const Any& value) { return value.as_map().entries().data(); };
  const Any nested = Any::map({{"inner", Any::map({{"a", Any::number(1)}})}});
  const Any first = values.repeated(revision("Ann"));
  const Any other = values.repeated(revision("Bob"));
  Any again = values.repeated(revision("Ann"));
  const Any nested_first = values.repeated(nested);
  const Any nested_again = values.repeated(nested);
  for (const Any* value : {&first, &other, static_cast<const Any*>(&again), &nested_first, &nested_again})
    EXPECT_TRUE(value->is_held());
  EXPECT_EQ(entries_of(again), entries_of(first));
  EXPECT_NE(entries_of(other), entries_of(first));
  EXPECT_NE(entries_of(nested_again), entries_of(nested_first));
  EXPECT_EQ(first, revision("Ann"));
  EXPECT_EQ(other, revision("Bob"));
  EXPECT_EQ(nested_again, nested);

  again.as_map().set("author", Any::text("Cy"));
  *again.as_map().find("id") = Any::number(2);
  EXPECT_EQ(first, revision("Ann"));
  EXPECT_EQ(entries_of(values.repeated(revision("Ann"))), entries_of(first));
  EXPECT_EQ(again, Any::map({{"author", Any::text("Cy")}, {"date", Any::text(kLong)}, {"id", Any::number(2)}}));
}

}  // namespace
