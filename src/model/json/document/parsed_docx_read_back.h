#pragma once
// The model's JSON form as the read views take it: its value tree, and, when it holds shapes,
// charts, fields or content controls, its JSON text read back in text order so their canonical
// texts can be taken. The editing document's paragraph id scan runs the same read back, since a
// package counts only when its read views build.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "common/json/content.h"
#include "common/json/value.h"
#include "model/parsed_docx.h"

namespace qo::model {

// Levels the read-back of the model's own JSON text may nest: every model the readers accept
// (tables, controls and fields nested up to the nesting-depth ceiling, several JSON levels each)
// reads back, which the default of 127 levels would refuse.
inline constexpr std::uint32_t kModelTextDepthAllowance = 4096;

// The longest JSON form of a model the read views take (64 MiB, about 45 MB of body XML: the
// form runs about 1.4 times the XML); longer fails the read back, whose value tree takes some
// fifteen times the text.
inline constexpr std::uint64_t kModelTextMaxBytes = std::uint64_t{64} << 20;

// True when the value is or holds an object whose "type" is "shape", "chart", "blockSdt",
// "inlineSdt", "simpleField" or "complexField".
bool has_typed_objects(const json::Value& value);

// A failed read back: the JSON form past `kModelTextMaxBytes`, which the read views report as
// a limit, or a form that does not read back.
struct ReadBackError {
  enum class Kind : std::uint8_t { TooLarge, Unreadable };
  Kind kind = Kind::Unreadable;
  std::string message;
};

struct ParsedDocxReadBack {
  json::ValueTree root;  // {"package": ..., "templateVariables": ..., "warnings": ...}
  // Empty unless `root` has typed objects: then trees in text order that hold every typed
  // object (each outermost one, or the whole form), where "sourceOrdinal" members, which the
  // typed objects' texts leave out, may still stand.
  std::vector<json::ContentTree> typed_objects;
};

// Consumes the model copy. Media entries are dropped first and pictures' data is written as
// empty strings (no read view looks at it), so no picture bytes reach the JSON form or count
// toward its ceiling. The tree is built straight from the records; only typed objects are
// written as text. Fails with the JSON error's text ("... at line L column C" when it has a
// position) or "parsed DOCX has no package", or "document model too large: its JSON form
// exceeds 67108864 bytes".
std::expected<ParsedDocxReadBack, ReadBackError> read_back_parsed_docx_json(ParsedDocx document);

// True when `read_back_parsed_docx_json` of a copy of the document, and the seeding of what it
// reads back, cannot fail on its form: the form stays within the ceiling, its keys and strings
// are UTF-8 as the reader checks them, its containers nest within the allowance and no number
// lies past a signed 64-bit integer. Builds nothing, only counts; the media entries count too,
// so near the ceiling it errs towards false.
bool read_back_cannot_fail(const ParsedDocx& document);

}  // namespace qo::model
