/*
 * Builds the JSON form of the font table from the inside out: the embedded font reference, then
 * the font entry that can hold four of them, then the list of entries, then the table. Only the
 * outermost codec is defined outside the unnamed namespace; entries and references are written
 * from elsewhere through the functions at the end. Those functions produce output only, as a JSON
 * value or as appended text.
 */
#include "model/json/parts/font_table_json.h"

#include "model/json/support/model_codecs.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

using json::field;

constexpr json::FieldDesc kEmbeddedFontFields[] = {
    field<&EmbeddedFontReference::rel_id>("relId", json::kString),
    field<&EmbeddedFontReference::font_key>("fontKey", kOptString, kOptional, kOmit),
    field<&EmbeddedFontReference::subsetted>("subsetted", kOptBool, kOptional, kOmit),
};
constexpr json::RecordDesc kEmbeddedFontDesc{"struct EmbeddedFontReference", kEmbeddedFontFields};
constinit const json::Codec<EmbeddedFontReference> kEmbeddedFontJson =
    json::record_codec<EmbeddedFontReference>(kEmbeddedFontDesc);
// One wrapper serves the regular, bold, italic and bold italic slots. A slot that is present must
// carry "relId", the one required member of a reference.
constexpr auto kOptEmbeddedFont = json::optional_of(kEmbeddedFontJson);

constexpr json::FieldDesc kFontEntryFields[] = {
    field<&FontTableEntry::name>("name", json::kString),
    field<&FontTableEntry::alt_name>("altName", kOptString, kOptional, kOmit),
    field<&FontTableEntry::panose1>("panose1", kOptString, kOptional, kOmit),
    field<&FontTableEntry::charset>("charset", kOptString, kOptional, kOmit),
    field<&FontTableEntry::family>("family", kOptString, kOptional, kOmit),
    field<&FontTableEntry::pitch>("pitch", kOptString, kOptional, kOmit),
    field<&FontTableEntry::embed_regular>("embedRegular", kOptEmbeddedFont, kOptional, kOmit),
    field<&FontTableEntry::embed_bold>("embedBold", kOptEmbeddedFont, kOptional, kOmit),
    field<&FontTableEntry::embed_italic>("embedItalic", kOptEmbeddedFont, kOptional, kOmit),
    field<&FontTableEntry::embed_bold_italic>("embedBoldItalic", kOptEmbeddedFont, kOptional, kOmit),
};
constexpr json::RecordDesc kFontEntryDesc{"struct FontTableEntry", kFontEntryFields};
constinit const json::Codec<FontTableEntry> kFontEntryJson =
    json::record_codec<FontTableEntry>(kFontEntryDesc);
// Takes kFontEntryJson by address, so that codec has to remain an object with static storage
// defined above this line.
constexpr auto kFontEntries = json::list_of(kFontEntryJson);

// "fonts" carries no optional or omit flag, so a table without fonts is written as {"fonts":[]}.
constexpr json::FieldDesc kFontTableFields[] = {
    field<&FontTable::fonts>("fonts", kFontEntries),
};
constexpr json::RecordDesc kFontTableDesc{"struct FontTable", kFontTableFields};

}  // namespace

constinit const json::Codec<FontTable> kFontTableJson = json::record_codec<FontTable>(kFontTableDesc);

json::Value font_table_to_json_value(const FontTable& table) {
  return json::write_value(table, kFontTableJson);
}

json::Value embedded_font_to_json_value(const EmbeddedFontReference& reference) {
  return json::write_value(reference, kEmbeddedFontJson);
}

void write_font_entry_json(const FontTableEntry& entry, std::string& out) {
  append_record_text(out, entry, kFontEntryJson);
}

void write_embedded_font_json(const EmbeddedFontReference& reference, std::string& out) {
  append_record_text(out, reference, kEmbeddedFontJson);
}

}  // namespace qo::model
