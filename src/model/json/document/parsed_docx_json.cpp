/*
 * Describes the whole parsed document as JSON by composing the codecs of its parts: package
 * entries are adapted and gathered into lists, the package table joins them with the body, styles
 * and other parts, and a small wrapper record adds template variables and warnings. Each of the
 * two records can be written as a value tree or as text, both through the same codec, so the two
 * outputs follow one table.
 */
#include "model/json/document/parsed_docx_json.h"

#include "model/json/document/document_body_json.h"
#include "model/json/support/entry_codec.h"
#include "model/json/parts/font_table_json.h"
#include "model/json/stories/header_footer_json.h"
#include "model/json/support/model_codecs.h"
#include "model/json/support/record_text.h"
#include "model/json/stories/note_json.h"
#include "model/json/parts/numbering_json.h"
#include "model/json/document/relationship_json.h"
#include "model/json/parts/settings_json.h"
#include "model/json/parts/style_sheet_json.h"
#include "model/json/parts/theme_json.h"

namespace qo::model {
namespace {

using json::field;

// Adapts the plain media codec to the shared form in which package entries hold their media; the
// record name repeats the one in that codec's own descriptor.
constexpr auto kSharedMedia = model::shared_codec(kMediaEntryJson, "struct MediaEntry");
constinit const json::Codec<RelationshipEntry> kRelationshipEntryJson =
    entry_codec<RelationshipEntry>(kRelationshipJson);
constinit const json::Codec<MediaEntryItem> kMediaEntryItemJson =
    entry_codec<MediaEntryItem>(kSharedMedia);
constinit const json::Codec<ChartEntry> kChartEntryJson = entry_codec<ChartEntry>(kChartJson);

constexpr auto kOptStyleSheet = json::optional_of(kStyleSheetJson);
constexpr auto kHeaderFooterEntries = json::list_of(kHeaderFooterEntryJson);
constexpr auto kOptHeaderFooterEntries = json::optional_of(kHeaderFooterEntries);
constexpr auto kNotes = json::list_of(kNoteJson);
constexpr auto kOptNotes = json::optional_of(kNotes);
constexpr auto kRelationshipEntries = json::list_of(kRelationshipEntryJson);
constexpr auto kMediaEntries = json::list_of(kMediaEntryItemJson);
constexpr auto kChartEntries = json::list_of(kChartEntryJson);

// The part codecs are only declared in the included headers, so this constexpr table can bind to
// their addresses but cannot read their contents during compilation.
constexpr json::FieldDesc kPackageFields[] = {
    field<&DocxPackage::document>("document", kParsedBodyJson),
    field<&DocxPackage::styles>("styles", kOptStyleSheet, kOptional, kOmit),
    field<&DocxPackage::theme>("theme", kThemeJson),
    field<&DocxPackage::numbering>("numbering", kNumberingDefinitionsJson),
    field<&DocxPackage::settings>("settings", kDocumentSettingsJson),
    field<&DocxPackage::font_table>("fontTable", kFontTableJson),
    field<&DocxPackage::header_entries>("headerEntries", kOptHeaderFooterEntries, kOptional, kOmit),
    field<&DocxPackage::footer_entries>("footerEntries", kOptHeaderFooterEntries, kOptional, kOmit),
    field<&DocxPackage::footnotes>("footnotes", kOptNotes, kOptional, kOmit),
    field<&DocxPackage::endnotes>("endnotes", kOptNotes, kOptional, kOmit),
    field<&DocxPackage::footnote_separators>("footnoteSeparators", kOptNotes, kOptional, kOmit),
    field<&DocxPackage::endnote_separators>("endnoteSeparators", kOptNotes, kOptional, kOmit),
    field<&DocxPackage::relationship_entries>("relationshipEntries", kRelationshipEntries),
    field<&DocxPackage::media_entries>("mediaEntries", kMediaEntries),
    field<&DocxPackage::chart_entries>("chartEntries", kChartEntries),
};
constexpr json::RecordDesc kPackageDesc{"struct DocxPackage", kPackageFields};

}  // namespace

constinit const json::Codec<DocxPackage> kDocxPackageJson =
    json::record_codec<DocxPackage>(kPackageDesc);

namespace {
// The read back looks up "package" by this exact spelling and fails when the member is not found,
// so renaming it here means changing read_back_parsed_docx_json too.
constexpr json::FieldDesc kParsedDocxFields[] = {
    field<&ParsedDocx::package>("package", kDocxPackageJson),
    field<&ParsedDocx::template_variables>("templateVariables", kOptStringList, kOptional, kOmit),
    field<&ParsedDocx::warnings>("warnings", kOptStringList, kOptional, kOmit),
};
constexpr json::RecordDesc kParsedDocxDesc{"struct ParsedDocx", kParsedDocxFields};
}  // namespace

// The read back drives this codec directly for its tree, its size-limited text and its dry check,
// so a change to the tables above affects all three together.
constinit const json::Codec<ParsedDocx> kParsedDocxJson =
    json::record_codec<ParsedDocx>(kParsedDocxDesc);

// Gives the bare package record; parsed_docx_to_json_value puts the same record under "package".
json::Value package_to_json_value(const DocxPackage& package) {
  return json::write_value(package, kDocxPackageJson);
}

void package_to_json_text(const DocxPackage& package, std::string& out) {
  append_record_text(out, package, kDocxPackageJson);
}

// Also the fallback of read_back_from_text, which builds its tree here when the written text does
// not read back as a whole.
json::Value parsed_docx_to_json_value(const ParsedDocx& document) {
  return json::write_value(document, kParsedDocxJson);
}

// Passes on no size ceiling and no payload setting, unlike the read back's own text writer, which
// leaves picture data out and stops past kModelTextMaxBytes.
void parsed_docx_to_json_text(const ParsedDocx& document, std::string& out) {
  append_record_text(out, document, kParsedDocxJson);
}

}  // namespace qo::model
