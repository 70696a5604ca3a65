#pragma once
// JSON form of the body: DocumentBody with Section elements (read and written) and the parsed
// document's body with SectionRange elements (written only).
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "model/document_body.h"

namespace qo::model {

extern const json::Codec<DocumentBody> kDocumentBodyJson;
extern const json::Codec<ParsedBody> kParsedBodyJson;

json::Value document_body_to_json_value(const DocumentBody& body);
json::Result<DocumentBody> document_body_from_json_value(const json::Value& value);
json::Result<std::vector<Section>> section_list_from_json_value(const json::Value& value);
void write_document_body_json(const DocumentBody& body, std::string& out);

json::Value parsed_body_to_json_value(const ParsedBody& body);
void write_parsed_body_json(const ParsedBody& body, std::string& out);

}  // namespace qo::model
