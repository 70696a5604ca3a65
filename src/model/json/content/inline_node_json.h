#pragma once
// JSON form of inline nodes. A node is written as the object of the record it holds; reading
// takes the kind from the record's one-value "type" tag and reads the value as that record only,
// so a value whose tag names no kind, or whose record does not read, fails with
// "data did not match any variant of untagged enum InlineNode".
#include <string>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/bookmark.h"
#include "model/inline_node.h"
#include "model/math_equation.h"

namespace qo::model {

struct Hyperlink;
struct SimpleField;
struct ComplexField;
struct InlineSdt;

extern const json::Codec<InlineNode> kInlineNodeJson;
extern const json::Codec<std::vector<InlineNode>> kInlineNodeListJson;

// The records of the kinds, each read and written whole (the tag included).
extern const json::Codec<BookmarkStart> kBookmarkStartJson;
extern const json::Codec<BookmarkEnd> kBookmarkEndJson;
extern const json::Codec<MathEquation> kMathEquationJson;
extern const json::Codec<Hyperlink> kHyperlinkJson;
extern const json::Codec<SimpleField> kSimpleFieldJson;
extern const json::Codec<ComplexField> kComplexFieldJson;
extern const json::Codec<InlineSdt> kInlineSdtJson;

json::Result<InlineNode> read_inline_node_from_value(const json::Value& value);

json::Value inline_node_to_value(const InlineNode& node);

}  // namespace qo::model
