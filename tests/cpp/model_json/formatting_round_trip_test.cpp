// Generated records of every kind, written by every writer and read back by every reader of
// their road, equal the original (numbers are finite).
#include <gtest/gtest.h>

#include "common/json/codec.h"
#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "formatting_generator.h"
#include "model/json/stories/note_properties_json.h"
#include "model/json/tables/row_cell_formatting_json.h"
#include "model/json/document/section_column_json.h"
#include "model/json/document/section_page_parts_json.h"
#include "model/json/document/section_properties_json.h"
#include "model/json/document/story_reference_json.h"
#include "model/json/tables/table_formatting_json.h"
#include "model/json/tables/table_measurement_json.h"
#include "model/json/tables/table_property_change_json.h"

namespace qo::model {
namespace {

using testing::FormattingGenerator;

// Each round continues with the same generator, so the records differ from round to round but
// repeat from run to run with the same standard library.
constexpr int kRounds = 150;

// Text and value-tree writers, each read back from buffered content.
template <class T>
void expect_buffered_round_trips(const T& record, const json::Codec<T>& codec) {
  // The text is kept for the whole function because it is the input of the first read and also the
  // failure output that shows which record broke.
  const std::string text = json::write_text(record, codec);
  // text_length must predict the exact size in bytes, including escapes and number formatting, so
  // any change to the writer has to be matched there.
  EXPECT_EQ(json::text_length(record, codec), text.size());
  auto content = json::parse_content(text);
  // A failed ASSERT returns from this helper only, before the empty result is dereferenced; the
  // calling test goes on with the next record.
  ASSERT_TRUE(content.has_value()) << text;
  auto from_text = json::read_content(*content, codec);
  ASSERT_TRUE(from_text.has_value()) << from_text.error().message << "\n" << text;
  EXPECT_EQ(*from_text, record) << text;

  // Here the record never becomes text: it is written as a value tree, converted to buffered
  // content and read by the same buffered reader.
  auto from_tree = json::read_content(json::to_content(json::write_value(record, codec)), codec);
  ASSERT_TRUE(from_tree.has_value()) << from_tree.error().message;
  EXPECT_EQ(*from_tree, record) << text;
}

// Records that are also read from a value tree: both writers, read back on that road too.
template <class T>
void expect_all_round_trips(const T& record, const json::Codec<T>& codec) {
  // If a fatal check fails inside this call, the lines below still run, so one bad record can
  // report failures on both roads.
  expect_buffered_round_trips(record, codec);
  const std::string text = json::write_text(record, codec);
  // Crosses the two forms: the output of the text writer is parsed into a value tree and read by
  // the tree reader.
  auto tree = json::parse_value(text);
  ASSERT_TRUE(tree.has_value()) << text;
  auto from_text = json::read_value(*tree, codec);
  ASSERT_TRUE(from_text.has_value()) << from_text.error().message;
  EXPECT_EQ(*from_text, record) << text;
  // Stays on the tree from writer to reader, so a fault that shows here but not above points away
  // from text parsing and number formatting.
  auto from_tree = json::read_value(json::write_value(record, codec), codec);
  ASSERT_TRUE(from_tree.has_value()) << from_tree.error().message;
  EXPECT_EQ(*from_tree, record) << text;
}

// The calls share one generator, so inserting a record kind between them changes all later records
// in this test. The table test has its own generator and seed and is not affected.
TEST(FormattingRoundTrip, SectionRecords) {
  FormattingGenerator generate(11);
  for (int round = 0; round < kRounds; ++round) {
    // Adds the round number to each failure message, since the same lines run for every round.
    SCOPED_TRACE(round);
    expect_all_round_trips(generate.section_properties(), kSectionPropertiesJson);
    expect_all_round_trips(generate.note_properties(), kNotePropertiesJson);
    expect_all_round_trips(generate.page_borders(), kPageBordersJson);
    expect_all_round_trips(generate.section_background(), kSectionBackgroundJson);
    expect_all_round_trips(generate.line_numbering(), kLineNumberingJson);
    expect_all_round_trips(generate.page_numbering(), kPageNumberingPropertiesJson);
    expect_all_round_trips(generate.document_grid(), kDocumentGridJson);
    expect_all_round_trips(generate.column(), kColumnJson);
    expect_all_round_trips(generate.story_reference(), kStoryReferenceJson);
  }
}

// These kinds use the buffered helper alone. Their value-tree writer is still exercised there,
// through conversion to content, but json::read_value is not called for them.
TEST(FormattingRoundTrip, TableRecords) {
  FormattingGenerator generate(23);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    expect_buffered_round_trips(generate.table_formatting(), kTableFormattingJson);
    expect_buffered_round_trips(generate.table_measurement(), kTableMeasurementJson);
    expect_buffered_round_trips(generate.cell_margins(), kCellMarginsJson);
    expect_buffered_round_trips(generate.table_look(), kTableLookJson);
    expect_buffered_round_trips(generate.floating_table_properties(), kFloatingTablePropertiesJson);
    expect_buffered_round_trips(generate.conditional_format_style(), kConditionalFormatStyleJson);
    expect_buffered_round_trips(generate.table_row_formatting(), kTableRowFormattingJson);
    expect_buffered_round_trips(generate.table_cell_formatting(), kTableCellFormattingJson);
    // The change records come after the plain formattings they contain, so a fault in a shared
    // part tends to show first in the smaller record, where the printed text is easier to read.
    expect_buffered_round_trips(generate.table_property_change(), kTablePropertyChangeJson);
    expect_buffered_round_trips(generate.table_row_property_change(), kTableRowPropertyChangeJson);
    expect_buffered_round_trips(generate.table_cell_property_change(), kTableCellPropertyChangeJson);
    expect_buffered_round_trips(generate.table_structural_change_info(), kTableStructuralChangeInfoJson);
  }
}

}  // namespace
}  // namespace qo::model
