// Records written by the property writers and read again by the property readers come back as
// they were, and the written children keep the schema's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/codec.h"
#include "model_json/formatting_generator.h"
#include "model/json/formatting/borders_json.h"
#include "model/json/formatting/paragraph_formatting_json.h"
#include "model/json/document/section_properties_json.h"
#include "model/json/formatting/text_formatting_json.h"
#include "model_json/paragraph_formatting_samples.h"
#include "package/reader/properties/body_paragraph_properties.h"
#include "package/reader/sections/section_properties_reader.h"
#include "package/reader/properties/table_properties_reader.h"
#include "package/reader/properties/text_effects_reader.h"
#include "reader/reader_fragment.h"
#include "model_json/run_formatting_samples.h"
#include "writer/serialize/reader_vocabulary.h"
#include "package/writer/serialize/border_writer.h"
#include "package/writer/serialize/paragraph_properties_writer.h"
#include "package/writer/serialize/run_properties_writer.h"
#include "package/writer/serialize/section_properties_writer.h"
#include "xml/xml_names.h"

namespace qo::writer {
namespace {

using reader::testing::Fragment;

// Each test draws this many records from a generator with a fixed seed, so the index i printed by
// a failure leads back to the same record on a second run with the same standard library.
constexpr int kRecords = 300;

// Records compared as their JSON text, so a difference shows which member it is.
template <class T>
std::string json_of(const std::optional<T>& record, const json::Codec<T>& codec) {
  // An absent record becomes "(none)", which is not JSON, so it can't be mistaken for a record
  // that is present but has no member set.
  return record ? json::write_text(*record, codec) : "(none)";
}

// The group name decides which element wraps the sides. The 256 is only the starting capacity. The
// writer is moved from by finish, so each call needs a writer of its own.
std::string table_borders_text(const model::Borders& borders, std::string_view group) {
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(256);
  write_table_borders(writer, borders, group);
  return std::move(writer).finish();
}

// The whole run record has to survive, not just its text effects: the result of read_w14_effects
// is compared with every member that was written, bold and fonts included.
TEST(PropertyWritersReadBack, RunFormatting) {
  testing::VocabularyGenerator generator(11);
  for (int i = 0; i < kRecords; ++i) {
    const model::TextFormatting written = generator.run_formatting();
    const std::string text = write_run_properties(&written);
    // A record with no member set is expected back as absent. Comparing against an empty record
    // instead would give its JSON text where the reader's side gives "(none)".
    std::optional<model::TextFormatting> expected;
    if (written != model::TextFormatting{}) expected = written;
    // With no text there is no element to parse, so the loop moves on before building a Fragment.
    // Nothing written is right only when the record had nothing set, and that is checked here.
    if (text.empty()) {
      EXPECT_EQ(expected, std::nullopt) << i;
      continue;
    }
    Fragment fragment(text);
    EXPECT_EQ(json_of(reader::read_w14_effects(&fragment.root(), nullptr), model::kTextFormattingJson),
              json_of(expected, model::kTextFormattingJson))
        << i << ": " << text;
  }
}

TEST(PropertyWritersReadBack, ParagraphFormatting) {
  testing::VocabularyGenerator generator(12);
  for (int i = 0; i < kRecords; ++i) {
    const model::ParagraphFormatting written = generator.paragraph_formatting();
    const std::string text = write_paragraph_properties({.formatting = &written});
    if (text.empty()) {
      // Unlike the run test, this compares with an empty record directly, because the later
      // comparison wraps the written record in an optional whatever it holds.
      EXPECT_EQ(written, model::ParagraphFormatting{}) << i;
      continue;
    }
    Fragment fragment(text);
    auto read = reader::read_body_paragraph_properties(fragment.root(), nullptr);
    // This has to be an ASSERT: the next line dereferences the result, which is undefined when the
    // reader returned nothing.
    ASSERT_TRUE(read) << text;
    // The generator leaves this member unset, so a value kept here would show up as a difference
    // in the JSON text.
    read->spacing_explicit.reset();  // derived from the spacing the reader saw
    EXPECT_EQ(json_of(read, model::kParagraphFormattingJson),
              json_of(std::optional(written), model::kParagraphFormattingJson))
        << i << ": " << text;
  }
}

TEST(PropertyWritersReadBack, SectionProperties) {
  testing::VocabularyGenerator generator(13);
  for (int i = 0; i < kRecords; ++i) {
    const model::SectionProperties written = generator.section_properties();
    const std::string text = write_section_properties(written);
    // Empty text is not accepted here, in contrast to the run and paragraph tests, so each
    // generated section has to give an element. An ASSERT stops the test before an empty string is
    // parsed.
    ASSERT_FALSE(text.empty()) << i;
    Fragment fragment(text);
    // The section reader takes the children of the element, not the element itself, and its result
    // is wrapped in an optional only to suit json_of.
    EXPECT_EQ(json_of(std::optional(reader::read_section_properties(fragment.children())),
                      model::kSectionPropertiesJson),
              json_of(std::optional(written), model::kSectionPropertiesJson))
        << i << ": " << text;
  }
}

TEST(PropertyWritersReadBack, TableAndCellBorders) {
  testing::VocabularyGenerator generator(14);
  for (int i = 0; i < kRecords; ++i) {
    const model::Borders written = generator.table_borders();
    // Both group names are covered by one kind of record: i = 0 writes w:tcBorders, i = 1 writes
    // w:tblBorders, and so on in turn. The reader gets the root element either way.
    const std::string text = table_borders_text(written, i % 2 ? "w:tblBorders" : "w:tcBorders");
    Fragment fragment(text);
    EXPECT_EQ(json_of(reader::read_table_borders(&fragment.root()), model::kBordersJson),
              json_of(std::optional(written), model::kBordersJson))
        << i << ": " << text;
  }
}

// The local names of the children of the written element, when there is one.
std::vector<std::string> child_names(const std::string& text) {
  std::vector<std::string> names;
  // Empty text gives an empty list, which follows_sequence accepts, so a record that writes
  // nothing passes the order test.
  if (text.empty()) return names;
  Fragment fragment(text);
  for (const xml::XmlNode& child : fragment.children()) {
    // Nodes that are not elements are skipped. The names are later matched whole against entries
    // such as w:b and w14:glow, so the prefix counts.
    if (const xml::XmlElement* element = child.as_element()) names.emplace_back(element->name);
  }
  return names;
}

// Every name is in the sequence, at a place after the name before it (repeats in one place).
::testing::AssertionResult follows_sequence(const std::vector<std::string>& names,
                                            const std::vector<std::string_view>& sequence) {
  // The search restarts at the last match, not one past it, which lets a name repeat. In
  // kTableBorderOrder, w:bottom sets place to 3, so a following w:left, at 2, is not found and
  // fails. A name missing from the sequence altogether fails with the same message.
  std::size_t place = 0;
  for (const std::string& name : names) {
    const auto found = std::find(sequence.begin() + static_cast<std::ptrdiff_t>(place), sequence.end(), name);
    if (found == sequence.end()) return ::testing::AssertionFailure() << name << " out of order";
    place = static_cast<std::size_t>(found - sequence.begin());
  }
  return ::testing::AssertionSuccess();
}

// w:shadow and w14:shadow are separate entries, and the w14 effects come after w:lang. A new child
// element must be added at its place here, or the test reports it as out of order.
const std::vector<std::string_view> kRunOrder = {
    "w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps", "w:smallCaps", "w:strike",
    "w:dstrike", "w:outline", "w:shadow", "w:emboss", "w:imprint", "w:snapToGrid", "w:vanish",
    "w:color", "w:spacing", "w:w", "w:kern", "w:position", "w:sz", "w:szCs", "w:highlight", "w:u",
    "w:effect", "w:shd", "w:vertAlign", "w:rtl", "w:cs", "w:em", "w:lang", "w14:glow",
    "w14:shadow", "w14:reflection", "w14:textOutline", "w14:textFill"};

const std::vector<std::string_view> kParagraphOrder = {
    "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl",
    "w:numPr", "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens",
    "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi", "w:snapToGrid", "w:spacing", "w:ind",
    "w:contextualSpacing", "w:jc", "w:outlineLvl", "w:rPr", "w:sectPr", "w:pPrChange"};

// Header references may repeat and so may footer references, but a header reference after a footer
// reference fails.
const std::vector<std::string_view> kSectionOrder = {
    "w:headerReference", "w:footerReference", "w:footnotePr", "w:endnotePr", "w:type", "w:pgSz",
    "w:pgMar", "w:paperSrc", "w:pgBorders", "w:lnNumType", "w:pgNumType", "w:cols",
    "w15:footnoteColumns", "w:vAlign", "w:titlePg", "w:bidi", "w:docGrid"};

// w:start and w:left both have a place, as do w:end and w:right, because one Borders record can
// hold all four.
const std::vector<std::string_view> kTableBorderOrder = {
    "w:top", "w:start", "w:left", "w:bottom", "w:end", "w:right", "w:insideH", "w:insideV",
    "w:tl2br", "w:tr2bl"};

// These generators are not the VocabularyGenerator used above. Nothing is read back, so their
// values need not survive a round trip; only the order of the children is checked.
TEST(PropertyWritersOrder, GeneratedRecordsFollowTheSchemaSequences) {
  model::samples::Generator runs(21);
  model::samples::ParagraphGenerator paragraphs(22);
  model::testing::FormattingGenerator tables(23);
  for (int i = 0; i < kRecords; ++i) {
    const model::TextFormatting run = runs.formatting();
    EXPECT_TRUE(follows_sequence(child_names(write_run_properties(&run)), kRunOrder)) << i;

    const model::ParagraphFormatting paragraph = paragraphs.formatting();
    const auto changes = paragraphs.property_changes();
    const model::SectionProperties section = tables.section_properties();
    const model::TrackedChangeInfo mark{1, "a", std::nullopt};
    // Changes, an insertion mark and a section are passed together with the formatting, so the
    // order is checked with all four sources feeding one element.
    const std::string ppr = write_paragraph_properties(
        {.formatting = &paragraph, .changes = changes, .mark_insertion = &mark, .section = &section});
    EXPECT_TRUE(follows_sequence(child_names(ppr), kParagraphOrder)) << i;
    EXPECT_TRUE(follows_sequence(child_names(write_section_properties(section)), kSectionOrder)) << i;
    // child_names looks only at direct children, so the formatting held inside a change is not
    // covered by the check above. It is written on its own here and checked against the same
    // sequence.
    for (const auto& change : changes) {
      if (!change.previous_formatting) continue;
      const std::string nested = write_paragraph_properties({.formatting = &*change.previous_formatting});
      EXPECT_TRUE(follows_sequence(child_names(nested), kParagraphOrder)) << i;
    }

    const model::TableFormatting table = tables.table_formatting();
    // Table and cell borders go straight to the border writer, so this covers the order of the
    // sides and not where the group stands in its parent.
    if (table.borders) {
      EXPECT_TRUE(follows_sequence(child_names(table_borders_text(*table.borders, "w:tblBorders")),
                                   kTableBorderOrder)) << i;
    }
    const model::TableCellFormatting cell = tables.table_cell_formatting();
    if (cell.borders) {
      EXPECT_TRUE(follows_sequence(child_names(table_borders_text(*cell.borders, "w:tcBorders")),
                                   kTableBorderOrder)) << i;
    }
  }
}

}  // namespace
}  // namespace qo::writer
