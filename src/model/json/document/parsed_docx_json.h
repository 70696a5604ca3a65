#pragma once
// The editing side's JSON form of the parsed document: the package record and its wrapper.
#include <string>

#include "common/json/codec.h"
#include "model/parsed_docx.h"

namespace qo::model {

extern const json::Codec<DocxPackage> kDocxPackageJson;
extern const json::Codec<ParsedDocx> kParsedDocxJson;

json::Value package_to_json_value(const DocxPackage& package);
void package_to_json_text(const DocxPackage& package, std::string& out);

// {"package": ..., "templateVariables": [...], "warnings": [...]}, the lists when present.
json::Value parsed_docx_to_json_value(const ParsedDocx& document);
void parsed_docx_to_json_text(const ParsedDocx& document, std::string& out);

}  // namespace qo::model
