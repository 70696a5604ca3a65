// Footnotes and endnotes read through the package reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/reader/stories/notes_loader.h"
#include "reader/story_packages.h"

namespace {

using qo::model::Note;
using qo::test::open_story_package;
using qo::test::PackageFiles;
using qo::test::word_part;

// A list the package lacks and an empty one look the same here, which suits tests that only ask
// which notes were read.
struct OpenedNotes {
  std::vector<Note> footnotes;
  std::vector<Note> separators;
  std::vector<Note> endnotes;
};

// A failed open is recorded as a test failure and gives empty lists, so a test expecting no notes
// cannot pass by way of an error.
OpenedNotes open_notes(PackageFiles files, const qo::package::ParseLimits& limits = {},
                       const qo::reader::PackageReadOptions& options = {}) {
  auto parsed = open_story_package(std::move(files), limits, options);
  EXPECT_TRUE(parsed) << parsed.error().message();
  if (!parsed) return {};
  const auto& package = parsed->document.package;
  OpenedNotes notes;
  if (package.footnotes) notes.footnotes = *package.footnotes;
  if (package.footnote_separators) notes.separators = *package.footnote_separators;
  if (package.endnotes) notes.endnotes = *package.endnotes;
  return notes;
}

std::string footnotes(const std::string& inner) { return word_part("w:footnotes", inner); }

TEST(NotesLoader, IdentifiersAndKinds) {
  struct Case {
    std::string attributes;
    double id;
    std::string note_type;
  };
  // The id is the leading number: 3abc gives 3, spaces around 7 are ignored, and text without a
  // number or a missing attribute gives 0. The type is matched exactly, so Separator with a
  // capital falls back to normal, as an unknown word does.
  const std::vector<Case> cases{{"w:id=\"-1\"", -1, "normal"},
                                {"w:id=\"3abc\"", 3, "normal"},
                                {"w:id=\" 7 \"", 7, "normal"},
                                {"w:id=\"abc\"", 0, "normal"},
                                {"", 0, "normal"},
                                {"w:id=\"2\" w:type=\"Separator\"", 2, "normal"},
                                {"w:id=\"2\" w:type=\"bogus\"", 2, "normal"}};
  for (const Case& c : cases) {
    const auto notes = open_notes(
        {{"word/footnotes.xml", footnotes("<w:footnote " + c.attributes + "><w:p/></w:footnote>")}});
    ASSERT_EQ(notes.footnotes.size(), 1u) << c.attributes;
    EXPECT_EQ(notes.footnotes[0].id, c.id) << c.attributes;
    EXPECT_EQ(notes.footnotes[0].note_type, c.note_type);
    EXPECT_EQ(notes.footnotes[0].type, "footnote");
    EXPECT_EQ(notes.footnotes[0].content.size(), 1u);
  }
}

TEST(NotesLoader, SplitKeepsInputOrder) {
  std::vector<Note> notes(4);
  // Each note's id is its index, so the ids below show both the list it went to and the order
  // kept: 0 and 2 are notes, 1 and 3 separators. A continuationNotice counts as a separator.
  const std::vector<std::string> kinds{"normal", "separator", "normal", "continuationNotice"};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    notes[i].id = static_cast<double>(i);
    notes[i].note_type = kinds[i];
  }
  const auto split = qo::reader::split_separator_notes(notes);
  ASSERT_EQ(split.notes.size(), 2u);
  ASSERT_EQ(split.separators.size(), 2u);
  EXPECT_EQ(split.notes[0].id, 0);
  EXPECT_EQ(split.notes[1].id, 2);
  EXPECT_EQ(split.separators[0].id, 1);
  EXPECT_EQ(split.separators[1].id, 3);
}

TEST(NotesLoader, PartsThatGiveNoNotes) {
  // In turn: no footnotes part, a part whose root is w:endnotes although it holds a w:footnote,
  // and an empty part. None of them may fail the open.
  const std::vector<PackageFiles> cases{
      {},
      {{"word/footnotes.xml", word_part("w:endnotes", "<w:footnote w:id=\"1\"/>")}},
      {{"word/footnotes.xml", ""}}};
  for (const PackageFiles& files : cases) {
    EXPECT_TRUE(open_notes(files).footnotes.empty());
  }
}

TEST(NotesLoader, PartNameFoldsCaseAndErrorsNameTheStoredEntry) {
  // The separator is taken out of the ordinary notes, so two elements give one note in each list.
  const auto notes = open_notes(
      {{"Word/FootNotes.xml",
        footnotes("<w:footnote w:id=\"0\" w:type=\"separator\"/><w:footnote w:id=\"1\"/>")}});
  EXPECT_EQ(notes.footnotes.size(), 1u);
  EXPECT_EQ(notes.separators.size(), 1u);

  // The root element is never closed, which fails the open.
  auto broken = open_story_package({{"Word/FootNotes.xml", "<w:footnotes>"}});
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().part, "Word/FootNotes.xml");
}

TEST(NotesLoader, FootnotesAndEndnotesShareTheNotesLimit) {
  qo::package::ParseLimits limits;
  // The separator and the ordinary footnote use up the limit of 2, so the single endnote is the
  // third and the error names its part. Counting each part alone, or leaving out separators, would
  // let this package through.
  limits.notes = 2;
  auto parsed = open_story_package(
      {{"word/footnotes.xml",
        footnotes("<w:footnote w:id=\"0\" w:type=\"separator\"/><w:footnote w:id=\"1\"/>")},
       {"word/endnotes.xml", word_part("w:endnotes", "<w:endnote w:id=\"1\"/>")}},
      limits);
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().message(), "resource limit notes exceeded in word/endnotes.xml");
}

TEST(NotesLoader, VerbatimCopyOnlyForMarksDirectlyUnderTheNote) {
  // The first note has its bookmark beside the paragraph and needs the verbatim copy; the second
  // has it inside the paragraph and must not get one.
  const auto notes = open_notes(
      {{"word/footnotes.xml",
        footnotes("<w:footnote w:id=\"1\"><w:bookmarkStart w:id=\"0\" w:name=\"a&#10;b&#9;c&#13;\"/>"
                  "<w:p/></w:footnote>"
                  "<w:footnote w:id=\"2\"><w:p><w:bookmarkStart w:id=\"1\" w:name=\"c\"/></w:p>"
                  "</w:footnote>")}},
      {}, {});
  ASSERT_EQ(notes.footnotes.size(), 2u);
  ASSERT_TRUE(notes.footnotes[0].verbatim_xml);
  // The line feed, tab and carriage return must be written as character references, since an XML
  // parser turns the bare characters in an attribute value into spaces.
  EXPECT_NE(notes.footnotes[0].verbatim_xml->find("w:name=\"a&#10;b&#9;c&#13;\""), std::string::npos)
      << *notes.footnotes[0].verbatim_xml;
  EXPECT_EQ(notes.footnotes[1].verbatim_xml, std::nullopt);
}

TEST(NotesLoader, ForeignContentCarriesNamespaceBindings) {
  const std::string part =
      "<w:footnotes xmlns:w=\"urn:w\" xmlns:q1=\"urn:x\" xmlns:q2=\"urn:y\">"
      "<w:footnote w:id=\"1\" xmlns:w=\"urn:w\" xmlns:q1=\"urn:other\" xmlns:q3=\"urn:z\">"
      "<w:bookmarkStart w:id=\"0\" w:name=\"n\"/><w:p><q1:thing/></w:p></w:footnote>"
      "<w:footnote w:id=\"2\" xmlns:q3=\"urn:z\"><w:p/></w:footnote></w:footnotes>";
  const auto notes = open_notes({{"word/footnotes.xml", part}});
  ASSERT_EQ(notes.footnotes.size(), 2u);
  // The part root's q1 and q2 come first, then those the note adds, w and q3. The note's own q1
  // does not replace the root's in this list, and the root's w is not taken from there.
  const std::vector<qo::model::RawAttribute> expected{
      {"xmlns:q1", "urn:x"}, {"xmlns:q2", "urn:y"}, {"xmlns:w", "urn:w"}, {"xmlns:q3", "urn:z"}};
  EXPECT_EQ(notes.footnotes[0].custom_root_bindings, expected);
  ASSERT_TRUE(notes.footnotes[0].verbatim_xml);
  // The verbatim copy gains q2 from the root, as it must stand without it, but keeps the note's
  // own meaning of q1.
  EXPECT_NE(notes.footnotes[0].verbatim_xml->find("xmlns:q2=\"urn:y\""), std::string::npos);
  EXPECT_NE(notes.footnotes[0].verbatim_xml->find("xmlns:q1=\"urn:other\""), std::string::npos);
  // Declaring q3 is not enough: a note holding just a plain paragraph carries no bindings.
  EXPECT_TRUE(notes.footnotes[1].custom_root_bindings.empty());
}

}  // namespace
