/*
 * Reads and writes paragraphs as JSON from one constant table that ties each key to a member of
 * Paragraph and to the codec for its value. The read and write functions are thin calls into the
 * json layer with the codec built from that table, so a change to the table changes reading and
 * writing together. Nested parts such as formatting, content and raw attributes bring codecs of
 * their own. The key lookup walks the same table, which keeps its indexes in step with it.
 */
#include "model/json/content/paragraph_json.h"

#include "model/json/support/codec_helpers.h"
#include "model/json/support/formatting_codecs.h"
#include "model/json/content/paragraph_content_json.h"
#include "model/json/content/raw_attribute_json.h"

namespace qo::model {

namespace {

constexpr json::Codec<std::optional<std::string>> kParagraphOptionalString = json::optional_of(json::kString);
constexpr json::Codec<std::optional<bool>> kParagraphOptionalBool = json::optional_of(json::kBool);
constexpr json::Codec<std::optional<std::uint32_t>> kOptionalU32 = json::optional_of(json::kU32);
// The holder, shared or owned, is part of the codec's type, so each of these must match how
// Paragraph stores the member.
constexpr json::Codec<SharedOptional<ParagraphFormatting>> kParagraphOptionalFormatting =
    codecs::shared_optional_of(formatting::kParagraphFormatting);
constexpr json::Codec<std::vector<ParagraphPropertyChange>> kPropertyChangeList =
    json::list_of(formatting::kParagraphPropertyChange);
constexpr json::Codec<OwnedOptional<std::vector<ParagraphPropertyChange>>> kOptionalPropertyChanges =
    codecs::owned_optional_of(kPropertyChangeList);
constexpr json::Codec<OwnedOptional<std::string>> kParagraphBoxedString =
    codecs::owned_optional_of(json::kString);
constexpr json::Codec<SharedOptional<TrackedChangeInfo>> kOptionalRevision =
    codecs::shared_optional_of(formatting::kTrackedChangeInfo);
constexpr json::Codec<SharedOptional<ListRendering>> kOptionalListRendering =
    codecs::shared_optional_of(formatting::kListRendering);
constexpr json::Codec<OwnedOptional<SectionProperties>> kOptionalSectionProperties =
    codecs::owned_optional_of(formatting::kSectionProperties);

// Order matters twice: members are written in it, and paragraph_field_from_str returns positions
// in it. "type" is an ordinary string member here, not a fixed tag, so this table does not tie it
// to one value.
constexpr json::FieldDesc kParagraphFields[] = {
    codecs::required_field<&Paragraph::type>("type", json::kString),
    optional_field<&Paragraph::para_id>("paraId", kParagraphOptionalString),
    optional_field<&Paragraph::repeated_para_id>("repeatedParaId", kParagraphOptionalBool),
    optional_field<&Paragraph::para_id_attribute>("paraIdAttribute", kParagraphBoxedString),
    optional_field<&Paragraph::source_ordinal>("sourceOrdinal", kOptionalU32),
    optional_field<&Paragraph::text_id>("textId", kParagraphOptionalString),
    // Missing reads as no attributes and no attributes are left out; null is refused.
    json::field<&Paragraph::extra_attributes>("extraAttributes", kRawAttributeListJson,
                                              json::Presence::Defaulted,
                                              json::OnWrite::OmitIfAbsent),
    optional_field<&Paragraph::formatting>("formatting", kParagraphOptionalFormatting),
    optional_field<&Paragraph::property_changes>("propertyChanges", kOptionalPropertyChanges),
    optional_field<&Paragraph::p_pr_ins>("pPrIns", kOptionalRevision),
    optional_field<&Paragraph::p_pr_del>("pPrDel", kOptionalRevision),
    codecs::required_field<&Paragraph::content>("content", kParagraphContentListJson),
    optional_field<&Paragraph::list_rendering>("listRendering", kOptionalListRendering),
    optional_field<&Paragraph::rendered_page_break_before>("renderedPageBreakBefore", kParagraphOptionalBool),
    optional_field<&Paragraph::section_properties>("sectionProperties", kOptionalSectionProperties),
};
constexpr json::RecordDesc kParagraphRecord{"struct Paragraph", kParagraphFields};

}  // namespace

// The header's extern declaration gives this const object external linkage. constinit rules out
// run-time initialization, so start-up code in another source file can use it in any order.
constinit const json::Codec<Paragraph> kParagraphJson = json::record_codec<Paragraph>(kParagraphRecord);
constinit const json::Codec<std::vector<Paragraph>> kParagraphListJson = json::list_of(kParagraphJson);

// The value is taken by const reference, so the caller's tree stays intact and can be read again.
json::Result<Paragraph> read_paragraph_from_value(const json::Value& value) {
  return json::read_value(value, kParagraphJson);
}

json::Result<Paragraph> read_paragraph_from_content(const json::Content& content) {
  return json::read_content(content, kParagraphJson);
}

// One Result covers the whole array rather than one for each paragraph.
json::Result<std::vector<Paragraph>> paragraph_list_from_json_value(const json::Value& value) {
  return json::read_value(value, kParagraphListJson);
}

// The match is exact and case-sensitive: "type" gives 0, "paraId" gives 1 and "sectionProperties"
// 14, while "paraid" matches nothing.
std::size_t paragraph_field_from_str(std::string_view key) {
  std::size_t index = 0;
  for (const json::FieldDesc& field : kParagraphFields) {
    if (field.key == key) return index;
    ++index;
  }
  // With no match, index has been raised once per field and equals the table's length, 15. Adding
  // a field moves this unknown-key result too, so callers that compare with 15 must change with
  // the table.
  return index;
}

// Views the bytes as characters without copying or decoding them. An empty or malformed key
// matches no entry and gets the unknown-key index.
std::size_t paragraph_field_from_bytes(std::span<const std::uint8_t> key) {
  return paragraph_field_from_str(
      std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
}

json::Value paragraph_to_json_value(const Paragraph& paragraph) {
  return json::write_value(paragraph, kParagraphJson);
}

void write_paragraph_json(const Paragraph& paragraph, std::string& out) {
  // The text is built in full first and then appended, so what out already holds is kept.
  out += json::write_text(paragraph, kParagraphJson);
}

}  // namespace qo::model
