/*
 * Pins the JSON of document settings, font tables, media entries and relationships to exact text.
 * Records are built by hand, passed through text_of to a text writer, and compared with a literal
 * that fixes member order and number form; the matching to_json_value functions are checked as
 * trees, whole or by single members. Reading is covered for relationships and target modes by
 * tables of input and message, and for media entries by a round trip. The tests share no state, so
 * their order does not matter.
 */
#include "model/json/parts/settings_json.h"

#include <gtest/gtest.h>

#include <string>

#include "json_roads.h"
#include "package_json_test_util.h"
#include "model/json/parts/font_table_json.h"
#include "model/json/document/relationship_json.h"

namespace qo::model {
namespace {

using testing::message_of;
using testing::tree;

// Calls a writer of the form write(record, out) on an empty string and returns what it wrote.
// Write is deduced, so the free writer functions can be passed by name.
template <class Record, class Write>
std::string text_of(const Record& record, Write write) {
  std::string out;
  write(record, out);
  return out;
}

// Just the tab stop and the compatibility mode are set, yet the four flags come out as false: they
// have no absent state, unlike the optional members in the next test. The tab stop 720 is written
// as 720.0, while the mode 15 stays an integer.
TEST(SettingsJson, DefaultsWriteTabStopAndAllFlags) {
  DocumentSettings settings;
  settings.default_tab_stop = 720;
  settings.compatibility_flags.compatibility_mode = 15;
  const char* expected =
      R"({"defaultTabStop":720.0,"compatibilityFlags":{"compatibilityMode":15,"noLeading":false,"doNotExpandShiftReturn":false,"useWord97LineBreakRules":false,"balanceSingleByteDoubleByteWidth":false}})";
  EXPECT_EQ(text_of(settings, write_settings_json), expected);
  // Parsing the same literal into a tree holds both writers to one expectation.
  EXPECT_EQ(settings_to_json_value(settings), tree(expected));
}

TEST(SettingsJson, OptionalMembersInOrder) {
  DocumentSettings settings;
  settings.default_table_style = "TableGrid";
  // Present but empty: the member has to come out as {}, because emptiness is not absence.
  settings.theme_font_lang = ThemeFontLanguages{};
  // An explicit false is a value of its own, so trackRevisions must be written where an unset one
  // is left out.
  settings.track_revisions = false;
  settings.revision_view = RevisionViewSettings{};
  settings.revision_view->comments = true;
  EXPECT_EQ(text_of(settings, write_settings_json),
            R"({"defaultTabStop":0.0,"defaultTableStyle":"TableGrid","themeFontLang":{},"compatibilityFlags":{"compatibilityMode":0,"noLeading":false,"doNotExpandShiftReturn":false,"useWord97LineBreakRules":false,"balanceSingleByteDoubleByteWidth":false},"trackRevisions":false,"revisionView":{"comments":true}})");
  settings.theme_font_lang->bidi = "ar-SA";
  EXPECT_EQ(settings_to_json_value(settings).find("themeFontLang")->as_object().size(), 1u);
  EXPECT_EQ(revision_view_to_json_value(RevisionViewSettings{}), tree("{}"));

  DocumentSettings notes;
  notes.endnote_pr = NoteProperties{};
  notes.endnote_pr->position = "docEnd";
  notes.endnote_pr->num_start = 1;
  const std::string text = text_of(notes, write_settings_json);
  // Compares from the key to the end of the text, so the last brace closes the settings object and
  // endnotePr must be its final member here. Were the key missing, find would give npos and substr
  // would throw.
  EXPECT_EQ(text.substr(text.find("\"endnotePr\"")), R"("endnotePr":{"position":"docEnd","numStart":1.0}})");
  EXPECT_EQ(text.find("footnotePr"), std::string::npos);
}

TEST(FontTableJson, OnlyPresentMembers) {
  FontTable table;
  // The fonts array is written even with no entries, whereas an entry's own optional members
  // disappear when unset.
  EXPECT_EQ(font_table_to_json_value(table), tree(R"({"fonts":[]})"));
  FontTableEntry entry;
  entry.name = "Calibri";
  EXPECT_EQ(text_of(entry, write_font_entry_json), R"({"name":"Calibri"})");
  entry.panose1 = "020F0502020204030204";
  entry.embed_bold = EmbeddedFontReference{"rId3", std::nullopt, std::nullopt};
  EXPECT_EQ(text_of(entry, write_font_entry_json),
            R"({"name":"Calibri","panose1":"020F0502020204030204","embedBold":{"relId":"rId3"}})");
  EXPECT_EQ(text_of(EmbeddedFontReference{"rId1", "{K}", true}, write_embedded_font_json),
            R"({"relId":"rId1","fontKey":"{K}","subsetted":true})");
  EXPECT_EQ(embedded_font_to_json_value({"rId1", std::nullopt, std::nullopt}),
            tree(R"({"relId":"rId1"})"));
}

TEST(MediaEntryJson, FilenameOnlyWhenPresent) {
  MediaEntry media{"word/media/a.png", std::nullopt, "image/png", ImageData("AP8="),
                   ImageData("data:image/png;base64,AP8=")};
  EXPECT_EQ(text_of(media, write_media_entry_json),
            R"({"path":"word/media/a.png","mimeType":"image/png","base64":"AP8=","dataUrl":"data:image/png;base64,AP8="})");
  media.filename = "a.png";
  // Four members were written without a filename, so setting it makes five.
  EXPECT_EQ(media_entry_to_json_value(media).as_object().size(), 5u);
  // As the reader builds it, both texts held as the image's bytes: written alike.
  const auto url = ImageData::data_url_of("image/png", std::make_shared<const ByteBuffer>(ByteBuffer{0x00, 0xFF}));
  // Both texts come from one image object over the bytes 00 FF, whose base64 is AP8=. The filename
  // must match the one given to media above, or the equality below fails.
  const MediaEntry viewed{"word/media/a.png", "a.png", "image/png", url.base64(), url};
  // Equality goes by the text an image stands for, not by whether it is held as text or as bytes.
  EXPECT_EQ(viewed, media);
  EXPECT_EQ(text_of(viewed, write_media_entry_json), text_of(media, write_media_entry_json));
  EXPECT_EQ(media_entry_to_json_value(viewed).find("base64")->as_string(), "AP8=");
  testing::expect_round_trip(viewed, kMediaEntryJson);
}

TEST(RelationshipJson, WritesTargetModeOnlyWhenPresent) {
  Relationship relationship{"rId1", "http://t/image", "media/a.png", std::nullopt};
  EXPECT_EQ(text_of(relationship, write_relationship_json),
            R"({"id":"rId1","type":"http://t/image","target":"media/a.png"})");
  relationship.target_mode = TargetMode::External;
  EXPECT_EQ(text_of(relationship, write_relationship_json),
            R"({"id":"rId1","type":"http://t/image","target":"media/a.png","targetMode":"External"})");
  relationship.target_mode = TargetMode::Internal;
  EXPECT_EQ(relationship_to_json_value(relationship).find("targetMode")->as_string(), "Internal");
}

// Success is reported as "ok". An unknown member and a null targetMode are accepted; when both id
// and target are missing, id is the one named.
TEST(RelationshipJson, ReadCases) {
  struct Case {
    const char* input;
    const char* message;
  };
  const Case cases[] = {
      {R"({"id":"r","type":"t","target":"x","targetMode":null,"x":1})", "ok"},
      {R"({"id":"r","type":"t","target":"x","targetMode":"External"})", "ok"},
      {R"({"id":"r","target":"x"})", "missing field `type`"},
      {R"({"type":"t"})", "missing field `id`"},
      {R"({"id":1,"type":"t","target":"x"})", "invalid type: integer `1`, expected a string"},
      {R"({"id":"r","type":"t","target":"x","targetMode":"internal"})",
       "unknown variant `internal`, expected `External` or `Internal`"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(message_of(relationship_from_json_value(tree(c.input))), c.message) << c.input;
  }
}

// A target mode reads from null, from a bare name, or from a map whose one key is the name. Names
// are case-sensitive, and a map with no key or with two is refused before any mode is chosen.
TEST(RelationshipJson, TargetModeForms) {
  struct Case {
    const char* input;
    const char* message;
    // Compared on success alone, so the {} in the failing rows is just a filler; for null the
    // expected mode really is empty.
    std::optional<TargetMode> mode;
  };
  const Case cases[] = {
      {"null", "ok", std::nullopt},
      {R"("External")", "ok", TargetMode::External},
      {R"("Internal")", "ok", TargetMode::Internal},
      {R"({"Internal":null})", "ok", TargetMode::Internal},
      {R"("internal")", "unknown variant `internal`, expected `External` or `Internal`", {}},
      {R"({"Internal":null,"External":null})", "invalid value: map, expected map with a single key", {}},
      {R"({})", "invalid value: map, expected map with a single key", {}},
      {"1", "invalid type: integer `1`, expected string or map", {}},
  };
  for (const auto& c : cases) {
    auto mode = target_mode_from_json_value(tree(c.input));
    EXPECT_EQ(message_of(mode), c.message) << c.input;
    // Dereferencing is valid only when reading succeeded; after a failure there is no mode to
    // compare.
    if (mode) {
      EXPECT_EQ(*mode, c.mode) << c.input;
    }
  }
}

}  // namespace
}  // namespace qo::model
