/*
 * Checks how relationship parts become an ordered list of records, how the main part is found
 * through the root relationships, and how a repeated lookup charges the budget. Small builders
 * assemble the XML and the package entries from strings, and the readers take them together with a
 * ParseBudget made from ParseLimits. A budget keeps its counts from call to call, so where two
 * reads share one, their order decides which of them fails. Errors come back as values, and
 * several tests compare the full message, which makes its wording part of the expected behaviour.
 */
#include <gtest/gtest.h>

#include <string>

#include "package/reader/parts/main_part.h"
#include "package/reader/parts/relationships_reader.h"
#include "package/parse_budget.h"

namespace {

using namespace qo::reader;
using qo::model::TargetMode;

constexpr const char* kOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
// The strict form of the standard has its own URI for the same relationship, and both must lead to
// the main part.
constexpr const char* kStrictOfficeDocument =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";

// The body is inserted as it stands, so tests can put text, foreign elements or incomplete records
// between the tags.
std::string relationships_rels(const std::string& body) {
  return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
         body + "</Relationships>";
}

// Nothing is escaped, so the values must not contain quotes, ampersands or angle brackets. The
// last argument is raw attribute text, such as a TargetMode.
std::string rel(const std::string& id, const std::string& type, const std::string& target,
                const std::string& extra = "") {
  return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\" " +
         extra + "/>";
}

TEST(ReadRelationships, BlankPartsCostNothing) {
  for (const char* blank : {"", "  \r\n\t "}) {
    qo::package::ParseLimits limits;
    qo::package::ParseBudget budget(limits);
    auto map = read_relationships(blank, "p.rels", budget);
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->empty());
    // Blank text is not well-formed XML, so the reader has to answer before parsing; zero events
    // show that it did.
    EXPECT_EQ(budget.xmlEvents, 0u);
  }
}

TEST(ReadRelationships, ReadsRecordsInFirstSeenOrder) {
  const std::string part = relationships_rels(
      rel("rId1", "t1", "a.xml") + "text" + rel("rId2", "t2", "b.xml", "TargetMode=\"External\"") +
      rel("rId1", "t3", "c.xml") + rel("rId3", "t4", "", "TargetMode=\"Internal\"") +
      rel("rId4", "t5", "d.xml", "TargetMode=\"external\"") +
      "<pr:Relationship Id=\"p\" Type=\"t\" Target=\"p.xml\"/>" +
      "<x:RelationshipFoo Id=\"x\" Type=\"t\" Target=\"x.xml\"/>" +
      "<relationship Id=\"lower\" Type=\"t\" Target=\"l.xml\"/>" +
      "<Relationship Id=\"noTarget\" Type=\"t\"/>" + "<Other Id=\"o\" Type=\"t\" Target=\"o\"/>");
  qo::package::ParseLimits limits;
  qo::package::ParseBudget budget(limits);
  auto map = read_relationships(part, "word/_rels/document.xml.rels", budget);
  ASSERT_TRUE(map) << map.error().message();
  std::string listed;
  for (const auto& r : map->records()) listed += r.id + "=" + r.type + ":" + r.target + ";";
  // The second rId1 replaces type and target but keeps the first position. An empty Target is
  // kept, while a missing one drops the record. Prefixes need no declaration, and
  // x:RelationshipFoo is accepted, but the lower-case relationship and Other are not.
  EXPECT_EQ(listed, "rId1=t3:c.xml;rId2=t2:b.xml;rId3=t4:;rId4=t5:d.xml;p=t:p.xml;x=t:x.xml;");
  EXPECT_EQ(map->find("rId2")->target_mode, TargetMode::External);
  EXPECT_EQ(map->find("rId3")->target_mode, TargetMode::Internal);
  // The mode is matched by exact case: "external" gives no mode at all, neither External nor
  // Internal.
  EXPECT_EQ(map->find("rId4")->target_mode, std::nullopt);
  EXPECT_EQ(map->find("rid1"), nullptr);
  // Five unprefixed records with a Target, counting rId1 twice, then p, x and noTarget make 8.
  EXPECT_EQ(budget.relationships, 8u);  // the element without Target still counts
}

TEST(ReadRelationships, ChargesTheOpenWideRelationshipLimit) {
  qo::package::ParseLimits limits;
  // The first part uses up both, as its element b counts although it has neither Type nor Target.
  // The single record of the second part is then the third, and the error names the part in which
  // the limit was passed.
  limits.relationships = 2;
  qo::package::ParseBudget budget(limits);
  const std::string two = relationships_rels(rel("a", "t", "a") + "<Relationship Id=\"b\"/>");
  ASSERT_TRUE(read_relationships(two, "one.rels", budget));
  auto map = read_relationships(relationships_rels(rel("c", "t", "c")), "two.rels", budget);
  ASSERT_FALSE(map);
  EXPECT_EQ(map.error().message(), "resource limit relationships exceeded in two.rels");
}

TEST(ReadRelationships, PassesParseErrorsOn) {
  qo::package::ParseLimits limits;
  qo::package::ParseBudget budget(limits);
  auto map = read_relationships("<Relationships>", "bad.rels", budget);
  ASSERT_FALSE(map);
  EXPECT_EQ(map.error().kind, qo::package::DocxParseErrorKind::MalformedXml);
  EXPECT_EQ(map.error().part, "bad.rels");
}

// Folds the path or the error message into one string, so a table row can expect either. Every
// call starts with a fresh budget.
std::string main_part_of(std::vector<PackageEntry> entries) {
  qo::package::ParseLimits limits;
  qo::package::ParseBudget budget(limits);
  auto path = find_main_part_path(PackageEntryTable::of(std::move(entries)), budget);
  return path ? *path : path.error().message();
}

// The default text serves entries of which only the presence matters.
PackageEntry relationships_entry(std::string name, const std::string& text = "x") {
  return {std::move(name), qo::ByteBuffer(text.begin(), text.end())};
}

TEST(FindMainPartPath, FollowsTheFirstOfficeDocumentRelationship) {
  // Without a usable officeDocument relationship the answer is word/document.xml, even in rows
  // where the package has no such entry. Once there is one, its target must exist under exactly
  // that name, after a leading slash is dropped and backslashes become slashes. Only the first
  // such relationship counts: nope.xml fails although the second one points to an existing part.
  const struct {
    const char* label;
    std::vector<PackageEntry> entries;
    const char* expected;
  } cases[] = {
      {"no root relationships", {relationships_entry("word/document.xml")}, "word/document.xml"},
      {"root relationships in other case", {relationships_entry("_RELS/.rels", relationships_rels(rel("r", kOfficeDocument, "m.xml")))},
       "word/document.xml"},
      {"blank root relationships", {relationships_entry("_rels/.rels", " \n")}, "word/document.xml"},
      {"no officeDocument", {relationships_entry("_rels/.rels", relationships_rels(rel("r", "other", "m.xml")))},
       "word/document.xml"},
      {"transitional", {relationships_entry("_rels/.rels", relationships_rels(rel("r", kOfficeDocument, "/word/main.xml"))),
                        relationships_entry("word/main.xml")},
       "word/main.xml"},
      {"strict", {relationships_entry("_rels/.rels", relationships_rels(rel("r", kStrictOfficeDocument, "word\\main.xml"))),
                  relationships_entry("word/main.xml")},
       "word/main.xml"},
      {"missing target",
       {relationships_entry("_rels/.rels", relationships_rels(rel("r", kOfficeDocument, "word/main.xml")))},
       "invalid relationship in _rels/.rels: officeDocument target is missing: word/main.xml"},
      {"target found only ignoring case",
       {relationships_entry("_rels/.rels", relationships_rels(rel("r", kOfficeDocument, "word/main.xml"))),
        relationships_entry("Word/Main.xml")},
       "invalid relationship in _rels/.rels: officeDocument target is missing: word/main.xml"},
      {"first decides",
       {relationships_entry("_rels/.rels", relationships_rels(rel("a", kOfficeDocument, "nope.xml") +
                                  rel("b", kOfficeDocument, "word/document.xml"))),
        relationships_entry("word/document.xml")},
       "invalid relationship in _rels/.rels: officeDocument target is missing: nope.xml"},
      {"external",
       {relationships_entry("_rels/.rels",
              relationships_rels(rel("r", kOfficeDocument, "word/document.xml", "TargetMode=\"External\"")))},
       "invalid relationship in _rels/.rels: officeDocument target must be internal"},
      {"unsafe", {relationships_entry("_rels/.rels", relationships_rels(rel("r", kOfficeDocument, "../x.xml")))},
       "invalid relationship in _rels/.rels: unsafe internal target path ../x.xml"},
  };
  for (const auto& c : cases) EXPECT_EQ(main_part_of(c.entries), c.expected) << c.label;
}

}  // namespace

namespace {

struct Counters {
  // The order must match the braces in counters_of, which fill the fields by position.
  std::uint64_t xml_bytes, xml_events, xml_text_bytes, relationships;
  bool operator==(const Counters&) const = default;
};

Counters counters_of(const qo::package::ParseBudget& budget) {
  return {budget.xmlBytes, budget.xmlEvents, budget.xmlTextBytes, budget.relationships};
}

std::string outcome(const std::expected<std::string, qo::package::DocxParseError>& path) {
  return path ? *path : path.error().message();
}

// The second lookup leaves the budget and gives the result that reading the root relationships
// again gives, whether the counters have room for both reads or only for the first.
TEST(LookUpMainPartAgain, ChargesAndFailsAsReadingAgain) {
  // The unrelated relationship in front makes one read cost two relationships, so the limits below
  // become 4 for both reads and 3 for one.
  const PackageEntryTable table = PackageEntryTable::of(
      {relationships_entry("_rels/.rels", relationships_rels(rel("a", "other", "x.xml") +
                                                             rel("r", kOfficeDocument, "word/main.xml"))),
       relationships_entry("word/main.xml")});
  qo::package::ParseLimits ample;
  // Measures the cost of a single read, so the limits follow the XML above instead of being typed
  // in.
  qo::package::ParseBudget probe(ample);
  ASSERT_TRUE(find_main_part_path(table, probe));
  const Counters once = counters_of(probe);
  const struct {
    const char* label;
    // A pointer to member lets each row tighten one limit while the others keep their defaults.
    std::uint64_t qo::package::ParseLimits::*limit;
    // Twice the cost of one read fits both exactly; one less still admits the first and makes the
    // second exceed the limit.
    std::uint64_t value;
  } cases[] = {
      {"ample", &qo::package::ParseLimits::xmlEvents, ample.xmlEvents},
      {"events for both", &qo::package::ParseLimits::xmlEvents, 2 * once.xml_events},
      {"events for one", &qo::package::ParseLimits::xmlEvents, 2 * once.xml_events - 1},
      {"text for one", &qo::package::ParseLimits::xmlTextBytes, 2 * once.xml_text_bytes - 1},
      {"bytes for one", &qo::package::ParseLimits::xmlBytes, 2 * once.xml_bytes - 1},
      {"relationships for both", &qo::package::ParseLimits::relationships, 2 * once.relationships},
      {"relationships for one", &qo::package::ParseLimits::relationships, 2 * once.relationships - 1},
  };
  for (const auto& c : cases) {
    qo::package::ParseLimits limits;
    limits.*c.limit = c.value;
    // Two budgets with equal limits run side by side: one is charged by two full reads, the other
    // by a lookup and its repetition.
    qo::package::ParseBudget reading(limits), looking(limits);
    ASSERT_TRUE(find_main_part_path(table, reading)) << c.label;
    const auto read_again = find_main_part_path(table, reading);
    const auto first = look_up_main_part(table, looking);
    ASSERT_TRUE(first) << c.label;
    EXPECT_EQ(first->path, "word/main.xml") << c.label;
    EXPECT_EQ(outcome(look_up_main_part_again(table, *first, looking)), outcome(read_again)) << c.label;
    // Compared after failures too, so a lookup that runs out must leave the same partial charges
    // as a read that does.
    EXPECT_TRUE(counters_of(looking) == counters_of(reading)) << c.label;
  }
}

}  // namespace
