/*
 * Maps a document's body and its sections to and from JSON by way of constant tables: a field
 * table names the members and their codecs, a descriptor wraps the table, and a record codec is
 * built on the descriptor. The functions at the end only pick a codec and hand it to the generic
 * value reader, value writer or text appender. The two body types share one table template and
 * differ in their sections: one nests blocks inside each section, the other refers to blocks by
 * index.
 */
#include "model/json/document/document_body_json.h"

#include "model/json/stories/comment_json.h"
#include "model/json/support/model_codecs.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

using json::field;

constexpr json::FieldDesc kSectionFields[] = {
    field<&Section::id>("id", kOptString, kOptional, kOmit),
    field<&Section::properties>("properties", kSectionPropertiesJson),
    field<&Section::content>("content", kBlockList),
};
constexpr json::RecordDesc kSectionDesc{"struct Section", kSectionFields};
constinit const json::Codec<Section> kSectionJson = json::record_codec<Section>(kSectionDesc);

// Block indexes are plain integers, not floats.
constexpr json::FieldDesc kSectionRangeFields[] = {
    field<&SectionRange::id>("id", kOptString, kOptional, kOmit),
    field<&SectionRange::properties>("properties", kSectionPropertiesJson),
    field<&SectionRange::content_start>("contentStart", json::kU64),
    field<&SectionRange::content_end>("contentEnd", json::kU64),
};
constexpr json::RecordDesc kSectionRangeDesc{"struct SectionRange", kSectionRangeFields};
constinit const json::Codec<SectionRange> kSectionRangeJson =
    json::record_codec<SectionRange>(kSectionRangeDesc);

constexpr auto kSectionList = json::list_of(kSectionJson);
constexpr auto kOptSectionList = json::optional_of(kSectionList);
constexpr auto kSectionRangeList = json::list_of(kSectionRangeJson);
constexpr auto kOptSectionRangeList = json::optional_of(kSectionRangeList);
constexpr auto kDocumentBodyCommentList = json::list_of(kCommentJson);
constexpr auto kOptCommentList = json::optional_of(kDocumentBodyCommentList);

// Both body types must have the five members named below, and a member added here reaches both
// JSON forms. kSections is a reference parameter, so its argument has to be an object with static
// storage duration, as the constants above are.
template <class Body, const auto& kSections>
struct BodyFields {
  static constexpr json::FieldDesc kFields[] = {
      field<&Body::content>("content", kBlockList),
      field<&Body::sections>("sections", kSections, kOptional, kOmit),
      field<&Body::final_section_properties>("finalSectionProperties", kOptSectionProperties,
                                             kOptional, kOmit),
      field<&Body::custom_root_bindings>("customRootBindings", kRawAttributeList, kDefaulted, kOmit),
      field<&Body::comments>("comments", kOptCommentList, kOptional, kOmit),
  };
};

constexpr json::RecordDesc kDocumentBodyDesc{"struct DocumentBody",
                                             BodyFields<DocumentBody, kOptSectionList>::kFields};
// Carries the same record name as kDocumentBodyDesc although the C++ type is ParsedBody, so the
// name alone does not tell the two forms apart.
constexpr json::RecordDesc kParsedBodyDesc{"struct DocumentBody",
                                           BodyFields<ParsedBody, kOptSectionRangeList>::kFields};

}  // namespace

// constinit demands constant initialization, so tables in other source files can refer to this
// codec without depending on the order of start-up.
constinit const json::Codec<DocumentBody> kDocumentBodyJson =
    json::record_codec<DocumentBody>(kDocumentBodyDesc);
constinit const json::Codec<ParsedBody> kParsedBodyJson =
    json::record_codec<ParsedBody>(kParsedBodyDesc);

json::Value document_body_to_json_value(const DocumentBody& body) {
  return json::write_value(body, kDocumentBodyJson);
}

json::Result<DocumentBody> document_body_from_json_value(const json::Value& value) {
  return json::read_value(value, kDocumentBodyJson);
}

// Takes the bare array of sections without a body around it. The codec is the plain list, not the
// optional one that the "sections" member uses.
json::Result<std::vector<Section>> section_list_from_json_value(const json::Value& value) {
  return json::read_value(value, kSectionList);
}

void write_document_body_json(const DocumentBody& body, std::string& out) {
  append_record_text(out, body, kDocumentBodyJson);
}

json::Value parsed_body_to_json_value(const ParsedBody& body) {
  return json::write_value(body, kParsedBodyJson);
}

void write_parsed_body_json(const ParsedBody& body, std::string& out) {
  append_record_text(out, body, kParsedBodyJson);
}

}  // namespace qo::model
