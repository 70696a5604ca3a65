// What the source view reads from the model's JSON form: relationship targets, the story index,
// the style sheet, the compatibility mode and the objects seeding interns.
#include "edit/source/package_reads.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/json/text_reader.h"

namespace qo::source {
namespace {

// Bad text records a failure and gives a null value, so the calling test carries on instead of
// dereferencing an empty result.
json::Value parse(std::string_view text) {
  auto tree = json::parse_value(text);
  EXPECT_TRUE(tree.has_value()) << text;
  return tree ? json::Value(tree->root()) : json::Value();
}

TEST(PackageReads, RelationshipTargets) {
  // Entries are pairs of an id and either an object or an array, whose third element is the
  // target. The pairs with a number as value or key and the bare string are there to be skipped
  // without disturbing their neighbours.
  const json::Value entries = parse(R"([
      ["rId1", {"id":"rId1","type":"t","target":"header1.xml"}],
      ["rId2", {"id":"rId2","type":"t","target":"http://x.invalid/a","targetMode":"External"}],
      ["rId3", ["rId3","t","../media/a.png",null]],
      ["rId4", {"id":"rId4","type":"t","target":"../../../x"}],
      ["rId5", 7], "rId6", [1, {}],
      ["rId1", {"id":"rId1","type":"t","target":"header2.xml"}]])");
  const RelationshipTargets targets = read_relationship_targets(&entries, "word/document.xml");
  // Only rId1, rId2 and rId3 remain: rId4 climbs above the package root and the malformed entries
  // drop out.
  EXPECT_EQ(targets.size(), 3u);
  // When an id repeats, the later entry wins, so header2.xml replaces header1.xml. Targets resolve
  // against the folder of the source part, which is why ../media/a.png loses the word folder,
  // while an external target is kept as written.
  EXPECT_EQ(targets.at("rId1"), (RelationshipTarget{false, "word/header2.xml"}));
  EXPECT_EQ(targets.at("rId2"), (RelationshipTarget{true, "http://x.invalid/a"}));
  EXPECT_EQ(targets.at("rId3"), (RelationshipTarget{false, "media/a.png"}));
  EXPECT_TRUE(read_relationship_targets(nullptr, "word/document.xml").empty());
}

TEST(PackageReads, StoryIndex) {
  // Covers the entries that must not become stories: an empty pair, a pair with a numeric id, and
  // notes whose id is null or missing. A repeated header id yields one entry, while a repeated
  // note id yields two, the number 3 and the text 3 sharing one key.
  const json::Value package = parse(R"({
      "headerEntries": [["rId1", {"content": []}], ["rId2", {}], ["rId1", {}], [], [5]],
      "footerEntries": [["rId3", {}]],
      "footnotes": [{"id": 3}, {"id": 2.5}, {"id": "3"}, {"id": null}, {"content": []}, {"id": 1e15}],
      "endnotes": [{"id": "x"}]})");
  // rId2 is external and rId3 has no relationship, so both headers and footers can be seen without
  // a source part.
  RelationshipTargets targets = {{"rId1", {false, "word/header1.xml"}}, {"rId2", {true, "http://x.invalid"}}};
  const StoryIndex index = read_story_index(package, targets, "Word/Document.xml");
  std::string listed;
  // Puts each entry on one line with a dash for an absent part or note id. The kind is printed as
  // its number, so reordering that enum would break the expected text: 1 and 2 are headers and
  // footers, 3 and 4 footnotes and endnotes.
  for (const StoryEntry& e : index.story_entries)
    listed += e.key + "=" + e.part.value_or("-") + "/" + e.note_id.value_or("-") + "/" +
              std::to_string(static_cast<int>(e.kind)) + " ";
  EXPECT_EQ(listed,
            "hf:rId1=word/header1.xml/-/1 hf:rId2=-/-/1 hf:rId3=-/-/2 fn:3=word/footnotes.xml/3/3 "
            "fn:2.5=word/footnotes.xml/2.5/3 fn:3=word/footnotes.xml/3/3 "
            "fn:1000000000000000=word/footnotes.xml/1000000000000000/3 en:x=word/endnotes.xml/x/4 ");
  // Two notes with one id: two entries, the key at the first.
  EXPECT_EQ(index.story_positions.at("fn:3"), 3u);
  // Eight entries share seven keys, because fn:3 occurs at positions 3 and 5 and only the first is
  // recorded.
  EXPECT_EQ(index.story_positions.size(), 7u);
  EXPECT_EQ(story_source_part(index, "hf:rId2"), std::nullopt);
  // A key that goes on with a table suffix still finds the part of the story it lies in.
  EXPECT_EQ(story_source_part(index, "hf:rId1:t0"), "word/header1.xml");
}

TEST(PackageReads, StylesAndCompatibilityMode) {
  // The default flag counts by truthiness: true, 1 and an empty object set it, an empty string
  // does not.
  const json::Value sheet = parse(R"({"docDefaults": {"pPr": {}}, "styles": [
      {"styleId": "Zeta", "type": "paragraph", "default": true},
      {"styleId": "Alpha", "type": "paragraph", "default": 1},
      {"styleId": "Normal", "type": "paragraph"},
      {"styleId": "Grid", "type": "table", "default": ""},
      {"styleId": "Chars", "type": "character", "default": {}},
      {"styleId": 7, "type": "table", "default": true}]})");
  const seed::SeedStyleContext styles = read_source_styles(&sheet);
  // Zeta and Alpha are both flagged as default; the result is Alpha, although Zeta comes first in
  // the sheet. The unflagged Normal does not compete with them.
  EXPECT_EQ(styles.default_paragraph_style, "Alpha");
  EXPECT_EQ(styles.default_table_style, std::nullopt);
  EXPECT_EQ(styles.default_character_style, "Chars");
  // The style with a numeric id is skipped entirely, which also leaves the sheet without a default
  // table style.
  EXPECT_EQ(styles.styles.size(), 5u);
  EXPECT_TRUE(styles.document_defaults.has_value());
  EXPECT_TRUE(styles.resolve_styles);
  const json::Value plain = parse(R"({"docDefaults": null, "styles": [{"styleId": "Normal", "type": "paragraph"},
      {"styleId": "Normal", "type": "table", "default": false}, {"styleId": "T", "type": "table", "default": 0}]})");
  const seed::SeedStyleContext fallback = read_source_styles(&plain);
  // With no paragraph style flagged, the one with the id Normal steps in. Table styles have no
  // such fallback, and a null docDefaults counts as absent.
  EXPECT_EQ(fallback.default_paragraph_style, "Normal");
  EXPECT_EQ(fallback.default_table_style, std::nullopt);
  EXPECT_FALSE(fallback.document_defaults.has_value());

  // The mode must be a number that fits in 8 bits, so 300 and -1 give the fallback of 12. A
  // fraction is cut off, turning 14.9 into 14, and a number written as text is not accepted.
  const struct {
    std::string_view settings;
    int mode;
  } modes[] = {{R"({"compatibilityFlags": {"compatibilityMode": 15}})", 15},
               {R"({"compatibilityFlags": {"compatibilityMode": 300}})", 12},
               {R"({"compatibilityFlags": {"compatibilityMode": -1}})", 12},
               {R"({"compatibilityFlags": {"compatibilityMode": 14.9}})", 14},
               {R"({"compatibilityFlags": {"compatibilityMode": "15"}})", 12},
               {R"({"compatibilityFlags": {}})", 12},
               {R"({})", 12}};
  for (const auto& m : modes) {
    const json::Value settings = parse(m.settings);
    EXPECT_EQ(compatibility_mode(&settings), m.mode) << m.settings;
  }
  EXPECT_EQ(compatibility_mode(nullptr), 12);
}

TEST(PackageReads, TypedObjects) {
  // The word shape appears only as a run's text, and it is the type member that decides. The next
  // check finds its type below two arrays and an unrelated member.
  EXPECT_FALSE(has_typed_objects(parse(R"({"package": {"document": {"content": [{"type": "paragraph",
      "content": [{"type": "run", "text": "shape"}]}]}}})")));
  EXPECT_TRUE(has_typed_objects(parse(R"([[{"a": {"type": "complexField"}}]])")));

  auto tree = json::parse_content(R"({"content": [
      {"type": "shape", "id": 1},
      {"type": "inlineSdt", "properties": {"tag": "t", "dataBinding": {"xpath": "/a"}, "listItems": [1]}},
      {"type": "chart", "inner": {"type": "simpleField", "instr": "PAGE"}},
      {"type": "shape", "id": 1}]})");
  ASSERT_TRUE(tree.has_value());
  seed::CanonicalTexts table;
  // For a control, the properties, their dataBinding and their listItems are interned rather than
  // the control itself. Shapes, charts and fields go in whole, and a field inside a chart also
  // gets an entry of its own. The two equal shapes share one key, which leaves six.
  intern_typed_objects(tree->root(), table);
  std::string keys;
  // The expected order relies on the table iterating by key.
  for (const auto& [compact, canonical] : table) keys += compact + "\n";
  // Keyed by compact text, members in byte order.
  EXPECT_EQ(keys,
            "[1]\n"
            "{\"dataBinding\":{\"xpath\":\"/a\"},\"listItems\":[1],\"tag\":\"t\"}\n"
            "{\"id\":1,\"type\":\"shape\"}\n"
            "{\"inner\":{\"instr\":\"PAGE\",\"type\":\"simpleField\"},\"type\":\"chart\"}\n"
            "{\"instr\":\"PAGE\",\"type\":\"simpleField\"}\n"
            "{\"xpath\":\"/a\"}\n")
      << keys;

  // Walks are stack-safe far past any reader's depth.
  json::Value deep = parse(R"({"type":"run"})");
  // Built by wrapping, since no parser is asked to accept 100000 levels. Moving the value in each
  // round hands the whole nesting on instead of copying it.
  for (int i = 0; i < 100000; ++i) {
    json::Array wrap;
    wrap.push_back(std::move(deep));
    deep = json::Value(std::move(wrap));
  }
  // The only object sits at the very bottom and is an ordinary run, so the walk has to pass
  // through every level before it can answer no.
  EXPECT_FALSE(has_typed_objects(deep));
}

// The model's text read back with its "sourceOrdinal" members interns what the same text read
// without them interns: the members are left out of the texts, and nothing under them counts.
TEST(PackageReads, InterningPassesOverSourceOrdinals) {
  // Ordinals appear on every kind of object that is interned and on some that are not. The first
  // one holds a whole shape, which would add an entry if the walk looked beneath it.
  const std::string text = R"({"sourceOrdinal":{"type":"shape","id":9},"content":[
      {"type":"blockSdt","sourceOrdinal":3,"properties":{"tag":"t","sourceOrdinal":4,
        "dataBinding":{"xpath":"/a","sourceOrdinal":5}},"content":[{"type":"paragraph","sourceOrdinal":6}]},
      {"type":"complexField","sourceOrdinal":7,"fieldResult":[{"type":"paragraph","sourceOrdinal":8,
        "content":[{"type":"simpleField","instr":"PAGE","sourceOrdinal":9}]}]},
      {"type":"shape","id":1}]})";
  auto with = json::parse_content(text);
  // This reader drops the ordinals while reading, so the second table shows what interning gives
  // when they were never there.
  auto without = json::read_ordered_dropping_source_ordinals(text);
  ASSERT_TRUE(with.has_value());
  ASSERT_TRUE(without.has_value());
  seed::CanonicalTexts kept;
  seed::CanonicalTexts dropped;
  intern_typed_objects(with->root(), kept);
  intern_typed_objects(without->first.root(), dropped);
  // Compares keys and stored texts together, so an ordinal left in either one breaks equality.
  EXPECT_EQ(kept, dropped);
  // The five are the control's properties, its dataBinding, the complex field, the simple field
  // inside its result, and the last shape. The count also keeps two empty tables from passing as
  // equal.
  EXPECT_EQ(kept.size(), 5u);
  for (const auto& [compact, canonical] : kept) {
    EXPECT_EQ(compact.find("sourceOrdinal"), std::string::npos) << compact;
    EXPECT_EQ(canonical.find("sourceOrdinal"), std::string::npos) << canonical;
  }
}

}  // namespace
}  // namespace qo::source
