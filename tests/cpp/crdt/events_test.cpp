/*
 * Exercises change reporting and map writes on a small document, through shallow, deep and
 * after-transaction observers. Callbacks run when a write transaction ends, so writes whose events
 * matter sit in scopes of their own and the recorded events are checked after those scopes close.
 * Observing a map needs a transaction, which is why read transactions are opened just for that,
 * while after-transaction observers register on the document itself. Callbacks record into local
 * containers, which are then compared with the expected lists.
 */
#include <gtest/gtest.h>

#include "common/internal_fault.h"
#include "crdt_fixture.h"

namespace {

using namespace crdt_test;

// Holds one key's change as plain values, so that it can be kept after the callback returns and
// compared as a whole with ==.
struct SeenChange {
  std::string key;
  KeyChange::Kind kind;
  std::optional<Any> old_value;
  std::optional<Any> new_value;
  friend bool operator==(const SeenChange&, const SeenChange&) = default;
};

// Folds two cases into nullopt: no value at all, and a value that is a shared type. A check that
// must tell these apart has to look at the KeyChange itself.
std::optional<Any> plain(const std::optional<Out>& out) {
  if (!out || !std::holds_alternative<Any>(*out)) return std::nullopt;
  return std::get<Any>(*out);
}

std::vector<SeenChange> seen(const std::vector<KeyChange>& keys) {
  std::vector<SeenChange> result;
  for (const KeyChange& change : keys) {
    result.push_back({change.key, change.kind, plain(change.old_value), plain(change.new_value)});
  }
  return result;
}

TEST(MapEvents, RootObserverSeesTheNetChangeOfEachKey) {
  Doc doc = make_doc();
  std::vector<std::vector<SeenChange>> events;
  Subscription subscription;
  {
    auto txn = doc.read();
    // The subscription is kept outside this block because dropping it ends its callbacks; a local
    // one would record nothing.
    subscription = root(txn, "stories").observe(txn, [&](const Txn&, const MapEvent& event) {
      events.push_back(seen(event.keys));
    });
  }
  using K = KeyChange::Kind;
  std::optional<TextRef> inner;
  {
    auto txn = doc.write(local_origin());
    root(txn, "stories").set(txn, "a", Any::integer(1));
    root(txn, "stories").set(txn, "b", Any::integer(1));
    root(txn, "stories").remove(txn, "b");  // set and removed: no event
    inner = root(txn, "stories").set_text(txn, "t");
  }
  {
    auto txn = doc.write(local_origin());
    root(txn, "stories").set(txn, "a", Any::integer(2));
  }
  {
    auto txn = doc.write(local_origin());
    // Edits a text nested in the map. A shallow observer hears only of the map's own entries, so
    // this transaction adds no event and four write transactions leave three.
    inner->insert(txn, 0, "not an entry of the root");
  }
  {
    auto txn = doc.write(local_origin());
    root(txn, "stories").remove(txn, "a");
  }
  ASSERT_EQ(events.size(), 3u);
  ASSERT_EQ(events[0].size(), 2u);
  EXPECT_EQ(events[0][0], (SeenChange{"a", K::Inserted, std::nullopt, Any::integer(1)}));
  // Only the key is compared, since the new value is a text and plain() would turn it into
  // nullopt.
  EXPECT_EQ(events[0][1].key, "t");
  EXPECT_EQ(events[1], (std::vector<SeenChange>{{"a", K::Updated, Any::integer(1), Any::integer(2)}}));
  EXPECT_EQ(events[2], (std::vector<SeenChange>{{"a", K::Removed, Any::integer(2), std::nullopt}}));
}

// Renders an event as one string: kind of target, path, then changed keys. A change of "author" in
// the map under key "3" gives "map [3,] author". A path segment is either a map key or a numeric
// index within a text, and both are printed the same way.
std::string describe(const DeepEvent& event) {
  std::string text = std::holds_alternative<MapRef>(event.target) ? "map [" : "text [";
  for (const PathSegment& segment : event.path) {
    if (const auto* key = std::get_if<std::string>(&segment)) {
      text += *key + ",";
    } else {
      text += std::to_string(std::get<std::uint32_t>(segment)) + ",";
    }
  }
  text += "]";
  for (const KeyChange& change : event.keys) text += " " + change.key;
  return text;
}

TEST(MapEvents, DeepObserverOnComments) {
  Doc doc = make_doc();
  std::optional<TextRef> body;
  {
    auto txn = doc.write(local_origin());
    MapRef comment = root(txn, "comments").set_map(txn, "3");
    body = comment.set_text(txn, "body");
  }
  std::vector<std::vector<std::string>> calls;
  {
    auto txn = doc.read();
    // No handle is kept here, yet the callback goes on running for the later writes: a deep
    // registration is held under its name, not by a Subscription.
    root(txn, "comments").observe_deep(txn, "comment-writes", [&](const Txn&, const std::vector<DeepEvent>& events) {
      calls.emplace_back();
      for (const DeepEvent& event : events) calls.back().push_back(describe(event));
    });
  }
  // Runs one edit in one transaction, which ends when the lambda returns, so each use adds at most
  // one entry to `calls`.
  auto write = [&](auto edit) {
    auto txn = doc.write(local_origin());
    edit(txn);
  };
  write([&](WriteTxn& txn) { std::get<MapRef>(*root(txn, "comments").get(txn, "3")).set(txn, "author", Any::text("A")); });
  // The map "4" and its field are written in the same transaction, and only the root's new key is
  // expected. What is put into a type created in that transaction gets no event of its own.
  write([&](WriteTxn& txn) { root(txn, "comments").set_map(txn, "4").set(txn, "author", Any::text("B")); });
  write([&](WriteTxn& txn) { body->insert(txn, 0, "x"); });
  // The edits run from the deepest target to the shallowest, while the expected list starts at the
  // root and ends with the longest path. The order of events therefore follows depth, not the
  // order of the writes.
  write([&](WriteTxn& txn) {
    body->insert(txn, 1, "y");
    std::get<MapRef>(*root(txn, "comments").get(txn, "3")).set(txn, "done", Any::boolean(true));
    root(txn, "comments").set(txn, "5", Any());
  });
  // A write under another root causes no call, so five transactions leave four entries in `calls`.
  write([&](WriteTxn& txn) { root(txn, "stories").set(txn, "elsewhere", Any()); });
  const std::vector<std::vector<std::string>> expected = {
      {"map [3,] author"},
      {"map [] 4"},
      {"text [3,body,]"},
      {"map [] 5", "map [3,] done", "text [3,body,]"},
  };
  EXPECT_EQ(calls, expected);
}

TEST(MapEvents, DeepPathsThroughEmbedsAndReplacedRegistrations) {
  Doc doc = make_doc();
  MapRef embedded = [&] {
    auto txn = doc.write(local_origin());
    TextRef story = root(txn, "stories").set_text(txn, "body");
    story.insert(txn, 0, "ab");
    // The map lands between "a" and "b", and its index 1 is the second segment of the path
    // expected below.
    return story.insert_embed_map(txn, 1);
  }();
  std::vector<std::string> first, second;
  {
    auto txn = doc.read();
    root(txn, "stories").observe_deep(txn, "k", [&](const Txn&, const std::vector<DeepEvent>& events) {
      for (const auto& event : events) first.push_back(describe(event));
    });
    // Same map and same name as the registration above, so this one takes its place and `first`
    // stays empty.
    root(txn, "stories").observe_deep(txn, "k", [&](const Txn&, const std::vector<DeepEvent>& events) {
      for (const auto& event : events) second.push_back(describe(event));
    });
  }
  {
    auto txn = doc.write(local_origin());
    embedded.set(txn, "_kind", Any::text("pilcrow"));
  }
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, (std::vector<std::string>{"map [body,1,] _kind"}));
}

TEST(Observers, RunInKindOrderThenRegistrationOrderAndStopWhenDropped) {
  Doc doc = make_doc();
  std::vector<std::string> order;
  Subscription after1 = doc.observe_after_transaction([&](const WriteTxn&) { order.push_back("after1"); });
  std::optional<Subscription> shallow;
  {
    auto txn = doc.read();
    root(txn, "comments").observe_deep(txn, "d", [&](const Txn&, const auto&) { order.push_back("deep"); });
    // Registered after the deep observer but expected to run before it. Kind decides first:
    // shallow, then deep, then after-transaction. Registration order counts only within a kind, as
    // with "after1" and "after2".
    shallow = root(txn, "comments").observe(txn, [&](const Txn&, const MapEvent&) { order.push_back("shallow"); });
  }
  Subscription after2 = doc.observe_after_transaction([&](const WriteTxn&) { order.push_back("after2"); });
  {
    auto txn = doc.write(local_origin());
    root(txn, "comments").set(txn, "x", Any());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"shallow", "deep", "after1", "after2"}));
  order.clear();
  shallow.reset();
  // Assigning an empty Subscription ends the old registration just as reset() does for the shallow
  // one. The deep observer stays, since it is not tied to a handle.
  after1 = Subscription();
  {
    auto txn = doc.write(local_origin());
    root(txn, "comments").set(txn, "x", Any::integer(1));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"deep", "after2"}));
}

TEST(Observers, AfterTransactionSeesOriginAndChanged) {
  Doc doc = make_doc();
  std::vector<std::pair<std::vector<std::uint8_t>, bool>> seen_txns;
  // Runs for write transactions that changed nothing as well, so a callback that cares has to ask
  // changed().
  Subscription subscription = doc.observe_after_transaction([&](const WriteTxn& txn) {
    seen_txns.emplace_back(txn.origin(), txn.changed());
  });
  TextRef text = make_text(doc);
  {
    // Reading is not reported: six transactions are opened in this test, counting the one in
    // make_text(), and the expected list has five entries, one per write.
    auto txn = doc.read();
    EXPECT_EQ(text.len(txn), 0u);
  }
  { auto txn = doc.write({'a', 'g', 'e', 'n', 't'}); }
  {
    auto txn = doc.write(local_origin());
    text.insert(txn, 0, "ab");
  }
  {
    auto txn = doc.write(local_origin());
    text.format(txn, 0, 1, {{"bold", Any::boolean(true)}});
  }
  {
    auto txn = doc.write(local_origin());
    // An empty range and an absent key are both accepted without effect, so the transaction is
    // still reported, but with changed() false.
    text.remove_range(txn, 0, 0);
    root(txn, "stories").remove(txn, "absent");
  }
  const std::vector<std::pair<std::vector<std::uint8_t>, bool>> expected = {
      {local_origin(), true},  // the text was created
      {{'a', 'g', 'e', 'n', 't'}, false},
      {local_origin(), true},
      {local_origin(), true},  // formatting only
      {local_origin(), false},
  };
  EXPECT_EQ(seen_txns, expected);
}

TEST(Observers, ObserversAreReadOnly) {
  Doc doc = make_doc();
  int faults = 0;
  // Each attempt has a try block of its own, so a count of 2 proves that both opening a write
  // transaction and registering an observer were refused. The empty write transaction below is
  // enough to trigger the callback.
  Subscription subscription = doc.observe_after_transaction([&](const WriteTxn& txn) {
    try {
      (void)doc.write(local_origin());
    } catch (const qo::InternalFault&) {
      ++faults;
    }
    try {
      (void)root(txn, "stories").observe(txn, [](const Txn&, const MapEvent&) {});
    } catch (const qo::InternalFault&) {
      ++faults;
    }
  });
  { auto txn = doc.write(local_origin()); }
  EXPECT_EQ(faults, 2);
}

TEST(Observers, DroppingASubscriptionAfterItsDocumentIsHarmless) {
  std::optional<Subscription> subscription;
  {
    Doc doc = make_doc();
    subscription = doc.observe_after_transaction([](const WriteTxn&) {});
  }
  // The handle outlives its document here, so releasing it must cope with a registration that went
  // away together with the document.
  subscription.reset();
  SUCCEED();
}

TEST(Maps, EntriesInKeyByteOrderAndNestedTypes) {
  Doc doc = make_doc();
  auto txn = doc.write(local_origin());
  MapRef stories = root(txn, "stories");
  // The keys are written in the reverse of byte order, so entries() cannot pass by simply keeping
  // insertion order.
  stories.set(txn, "\xC3\xA9", Any::integer(3));
  stories.set(txn, "b", Any::integer(2));
  MapRef nested = stories.set_map(txn, "a");
  nested.set(txn, "x", Any::map({{"plain", Any::boolean(true)}}));
  auto entries = stories.entries(txn);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].first, "a");
  EXPECT_EQ(std::get<MapRef>(entries[0].second), nested);
  EXPECT_EQ(entries[2].first, "\xC3\xA9");
  EXPECT_EQ(stories.len(txn), 3u);
  // A plain map value is one value, never a shared map.
  EXPECT_TRUE(std::holds_alternative<Any>(*nested.get(txn, "x")));
  EXPECT_FALSE(stories.contains(txn, "c"));
  EXPECT_EQ(stories.get(txn, "c"), std::nullopt);
  // Plain values are lent in place; shared types and absent keys lend nothing.
  ASSERT_NE(stories.find_plain(txn, "b"), nullptr);
  EXPECT_EQ(*stories.find_plain(txn, "b"), Any::integer(2));
  EXPECT_EQ(stories.find_plain(txn, "a"), nullptr);
  EXPECT_EQ(stories.find_plain(txn, "c"), nullptr);
  // The roots are the two named in make_doc(); asking for another name gives nullopt.
  EXPECT_EQ(txn.root_map("missing"), std::nullopt);
  // A replaced nested map stays readable through its handle and ignores writes.
  stories.set(txn, "a", Any());
  nested.set(txn, "y", Any());
  EXPECT_TRUE(nested.contains(txn, "x"));
  EXPECT_FALSE(nested.contains(txn, "y"));
}

TEST(Maps, SetEachWritesAsOneSetPerEntry) {
  Doc doc = make_doc();
  auto txn = doc.write(local_origin());
  MapRef stories = root(txn, "stories");
  MapRef replaced = stories.set_map(txn, "b");  // clock 0
  std::vector<std::pair<AnyText, Any>> entries;
  entries.emplace_back("c", Any::integer(1));
  entries.emplace_back("b", Any::integer(2));
  entries.emplace_back("c", Any::integer(3));
  stories.set_each(txn, entries);  // clocks 1..3
  // The new text's id serves to read the clock. set_map used 0 and the three entries used 1 to 3,
  // so this must be 4. The repeated "c" costs a clock of its own although its first value is
  // overwritten at once.
  EXPECT_EQ(stories.set_text(txn, "t").identity(txn), TypeIdentity(ItemId{1, 4}));
  auto written = stories.entries(txn);
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0].first, "b");
  EXPECT_EQ(std::get<Any>(written[0].second), Any::integer(2));
  EXPECT_EQ(written[1].first, "c");
  EXPECT_EQ(std::get<Any>(written[1].second), Any::integer(3));
  // The nested map the entries replaced is out of the document.
  replaced.set(txn, "k", Any());
  EXPECT_FALSE(replaced.contains(txn, "k"));
}

}  // namespace

namespace {

using namespace crdt_test;

TEST(Observers, WritesThatARemovedTypeIgnoresAreNoChange) {
  Doc doc = make_doc();
  std::optional<MapRef> gone;
  std::optional<TextRef> gone_text;
  {
    auto txn = doc.write(local_origin());
    gone = root(txn, "stories").set_map(txn, "m");
    gone_text = gone->set_text(txn, "t");
    // Removing "m" takes the text nested in it out of the document too. This happens in an earlier
    // transaction so that changed() below reflects the ignored writes alone.
    root(txn, "stories").remove(txn, "m");
  }
  auto txn = doc.write(local_origin());
  gone->set(txn, "k", Any());
  std::vector<std::pair<AnyText, Any>> entries;
  entries.emplace_back("k", Any());
  gone->set_each(txn, entries);
  // Creating a type inside a removed map still returns a handle that can be written to, so chained
  // calls keep working and the chained write is ignored as well. The embed below relies on the
  // same rule.
  gone->set_map(txn, "nested").set(txn, "k", Any());
  gone_text->insert(txn, 0, "x");
  gone_text->insert_embed_map(txn, 0).set(txn, "k", Any());
  EXPECT_FALSE(txn.changed());
}

}  // namespace
