// Trees built from an Emitter's writes are the trees its text reads back as.
#include "common/json/tree_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/emit.h"
#include "common/json/text_reader.h"

namespace {

using qo::json::Emitter;
using qo::json::Sink;
using qo::json::TreeWriter;

constexpr std::array<std::string_view, 2> kTyped = {"field", "shape"};

// Writes the text a string_view at `context` holds, for the writes told their size beforehand.
void write_view(const void* context, char* out) {
  const auto* text = static_cast<const std::string_view*>(context);
  std::copy(text->begin(), text->end(), out);
}

void ascii(Emitter& e, const std::string_view& text) { e.ascii_string(text.size(), &write_view, &text); }

struct Written {
  std::string text;
  std::optional<qo::json::ValueTree> tree;  // none when the writer is not readable
  std::vector<std::string> captured;
  bool failed = false;
};

// The same writes made once as text and once into a tree writer counting against `limit`.
Written write_both(const std::function<void(Emitter&)>& writes, std::uint32_t depth = 128,
                   std::uint64_t limit = 1 << 20) {
  Written out;
  {
    Sink sink = Sink::text(out.text);
    Emitter text(sink);
    writes(text);
  }
  TreeWriter writer(depth, {"type", kTyped, &out.captured});
  Sink counter = Sink::limited(limit);
  {
    Emitter tree(counter, writer);
    writes(tree);
    out.failed = tree.failed();
  }
  if (writer.readable()) out.tree = writer.take();
  return out;
}

// Writes of every kind of value, which every form of the writes must agree on.
std::vector<std::function<void(Emitter&)>> writes_of_every_kind() {
  return {
      [](Emitter& e) {  // numbers of every kind, floats that are whole, negative zero, infinity
        e.begin_array();
        e.u64(std::numeric_limits<std::uint64_t>::max());
        e.i64(7);
        e.i64(-7);
        e.f64(2.0);
        e.f64(-0.0);
        e.f64(1.5e-7);
        e.f64(std::numeric_limits<double>::infinity());
        e.f64(std::nan(""));
        e.boolean(false);
        e.null();
        e.end_array();
      },
      [](Emitter& e) {  // keys out of order, a key repeated, escapes and long text
        e.begin_object();
        e.key("b");
        e.string("tab\there \"quoted\" and a backslash \\ past sixteen bytes");
        e.key("a");
        e.begin_object();
        e.end_object();
        e.key("b");
        e.string("later");
        e.key("\xC3\xA9");
        e.begin_array();
        e.string("");
        e.end_array();
        e.end_object();
      },
      [](Emitter& e) {  // texts written in place, held inline and not
        e.begin_array();
        for (const std::string_view text : {"", "short", "a text that runs past fifteen bytes"}) ascii(e, text);
        e.begin_object();
        e.key("a");
        ascii(e, "data:image/png;base64,AAAA");
        e.end_object();
        e.end_array();
      },
      [](Emitter& e) {  // a tree written whole
        e.value(qo::json::parse_value(R"({"z":[1,-2,3.5,{"y":null}],"a":"x"})")->root());
      },
  };
}

TEST(JsonTreeWriter, BuildsTheTreeTheTextReadsBackAs) {
  for (const auto& writes : writes_of_every_kind()) {
    const Written written = write_both(writes);
    ASSERT_TRUE(written.tree.has_value()) << written.text;
    EXPECT_TRUE(written.tree->root() == qo::json::parse_value(written.text)->root()) << written.text;
    EXPECT_FALSE(written.failed);
  }
}

TEST(JsonTreeWriter, TextThatWouldNotReadBackIsNotBuilt) {
  const struct {
    const char* name;
    std::function<void(Emitter&)> writes;
  } cases[] = {
      {"a string that is not UTF-8", [](Emitter& e) { e.string("bad \xC3(\x80 byte"); }},
      {"a short string that is not UTF-8", [](Emitter& e) { e.string("\xC3("); }},
      {"a key that is not UTF-8",
       [](Emitter& e) {
         e.begin_object();
         e.key("\xFF");
         e.null();
         e.end_object();
       }},
      {"nesting past the allowance",
       [](Emitter& e) {
         for (int i = 0; i < 4; ++i) e.begin_array();
         for (int i = 0; i < 4; ++i) e.end_array();
       }},
  };
  for (const auto& c : cases) EXPECT_FALSE(write_both(c.writes, 4).tree.has_value()) << c.name;
  // Three levels pass an allowance of four, as they read back.
  const Written three = write_both(
      [](Emitter& e) {
        for (int i = 0; i < 3; ++i) e.begin_array();
        for (int i = 0; i < 3; ++i) e.end_array();
      },
      4);
  ASSERT_TRUE(three.tree.has_value());
  EXPECT_TRUE(qo::json::TextReader(three.text, 4).read_content().has_value());
}

// Whether every object in `value` holds its keys in ascending order, each only once.
bool objects_sorted(const qo::json::Value& value) {
  if (value.is_array()) {
    for (const auto& item : value.as_array())
      if (!objects_sorted(item)) return false;
    return true;
  }
  if (!value.is_object()) return true;
  std::string_view previous;
  bool first = true;
  for (const auto& [key, member] : value.as_object()) {
    if (!first && !(previous < key.view())) return false;
    previous = key.view();
    first = false;
    if (!objects_sorted(member)) return false;
  }
  return true;
}

// Objects of one size whose keys differ, taking turns: more key sets than are kept for a size,
// sets with the same first keys, and keys alike in their first eight bytes.
TEST(JsonTreeWriter, ObjectsTakingTurnsAreSortedByTheirOwnKeys) {
  const std::vector<std::vector<std::string>> key_sets = {
      {"type", "text", "preserve"}, {"type", "formatting", "content"}, {"type", "alpha", "zulu"},
      {"zulu", "type", "alpha"},    {"b", "a", "c"},                   {"c", "b", "a"},
      {"type", "text", "apple"},    {"footnotesA", "footnotesB", "a"}, {"m", "n", "o"},
      {"o", "n", "m"},              {"type", "zz", "aa"}};
  const Written written = write_both([&](Emitter& e) {
    e.begin_array();
    for (std::uint64_t round = 0; round < 3; ++round) {
      for (const auto& keys : key_sets) {
        e.begin_object();
        for (std::size_t k = 0; k < keys.size(); ++k) {
          e.key(keys[k]);
          e.u64(round * 10 + k);
        }
        e.end_object();
      }
    }
    e.end_array();
  });
  ASSERT_TRUE(written.tree.has_value());
  const auto read_back = qo::json::parse_value(written.text);
  ASSERT_TRUE(read_back.has_value());
  EXPECT_TRUE(objects_sorted(written.tree->root()));
  EXPECT_TRUE(objects_sorted(read_back->root()));
  const auto& objects = written.tree->root().as_array();
  ASSERT_EQ(objects.size(), 3 * key_sets.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto& keys = key_sets[i % key_sets.size()];
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const qo::json::Value* value = objects[i].find(keys[k]);
      ASSERT_NE(value, nullptr) << keys[k];
      EXPECT_EQ(value->as_number().u, (i / key_sets.size()) * 10 + k) << keys[k];
    }
  }
  EXPECT_TRUE(written.tree->root() == read_back->root());
}

TEST(JsonTreeWriter, CountsTheTextAgainstItsLimit) {
  const auto writes = [](Emitter& e) { e.string("0123456789"); };  // twelve bytes of text
  EXPECT_FALSE(write_both(writes, 128, 12).failed);
  EXPECT_TRUE(write_both(writes, 128, 11).failed);
}

// Objects whose first member is "type" with a captured kind are handed over as their text; one
// inside another is part of the outer text.
TEST(JsonTreeWriter, HandsOverTypedObjectsAsText) {
  const Written written = write_both([](Emitter& e) {
    e.begin_array();
    e.begin_object();
    e.key("type");
    e.string("field");
    e.key("content");
    e.begin_array();
    e.begin_object();
    e.key("type");
    e.string("shape");
    e.key("w");
    e.f64(1.0);
    e.key("src");
    ascii(e, "data:image/png;base64,AAAA");
    e.end_object();
    e.end_array();
    e.end_object();
    e.begin_object();
    e.key("type");
    e.string("run");
    e.end_object();
    e.end_array();
  });
  ASSERT_TRUE(written.tree.has_value());
  ASSERT_EQ(written.captured.size(), 1u);
  EXPECT_EQ(written.captured[0],
            R"({"type":"field","content":[{"type":"shape","w":1.0,"src":"data:image/png;base64,AAAA"}]})");
  // A typed object whose "type" comes after another member cannot be taken as text.
  const Written late = write_both([](Emitter& e) {
    e.begin_object();
    e.key("id");
    e.u64(1);
    e.key("type");
    e.string("shape");
    e.end_object();
  });
  EXPECT_FALSE(late.tree.has_value());
}

// Hands every write on, as it comes, to an Emitter writing text.
class ReplayingReceiver final : public qo::json::WriteReceiver {
 public:
  explicit ReplayingReceiver(Emitter& out) : out_(out) {}
  void begin(bool object) override {
    object ? out_.begin_object() : out_.begin_array();
    objects_.push_back(object);
  }
  void end() override {
    objects_.back() ? out_.end_object() : out_.end_array();
    objects_.pop_back();
  }
  void key(std::string_view name) override { out_.key(name); }
  void string(std::string_view text) override { out_.string(text); }
  void number(const qo::json::Number& n) override { out_.number(n); }
  void boolean(bool b) override { out_.boolean(b); }
  void null() override { out_.null(); }

 private:
  Emitter& out_;
  std::vector<bool> objects_;  // of each open container, whether it is an object
};

TEST(JsonTreeWriter, HandsTheWritesOnInWrittenOrder) {
  for (const auto& writes : writes_of_every_kind()) {
    std::string direct;
    {
      Sink sink = Sink::text(direct);
      Emitter out(sink);
      writes(out);
    }
    // A counting sink counts the text's bytes; an uncounted one hands on the same writes.
    for (const bool counted : {true, false}) {
      std::string replayed;
      Sink replay_sink = Sink::text(replayed);
      Emitter replay(replay_sink);
      ReplayingReceiver receiver(replay);
      TreeWriter writer(receiver);
      Sink counter = counted ? Sink::counter() : Sink::uncounted();
      {
        Emitter handed(counter, writer);
        writes(handed);
        EXPECT_FALSE(handed.failed());
      }
      replay.finish();
      EXPECT_EQ(replayed, direct) << counted;
      if (counted) { EXPECT_EQ(counter.count(), direct.size()) << direct; }
    }
  }
}

}  // namespace
