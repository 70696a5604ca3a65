// JSON form of simple and complex fields and of their structured parts and trees.
#include "model/json/content/block_content_json.h"
#include "model/json/support/codec_helpers.h"
#include "model/field.h"
#include "model/json/content/inline_node_json.h"
#include "model/json/support/formatting_codecs.h"
#include "model/json/content/run_json.h"
#include "model/json/content/structured_field_json.h"

namespace qo::model {

namespace {

constexpr json::Codec<std::optional<std::string>> kFieldOptionalString = json::optional_of(json::kString);
constexpr json::Codec<std::optional<bool>> kFieldOptionalBool = json::optional_of(json::kBool);
constexpr json::Codec<std::optional<double>> kFieldOptionalF64 = json::optional_of(json::kF64);
// kInlineNodeListJson is defined in another source file, so this constant expression can only
// refer to it, not copy what it holds. That lets inline nodes hold fields and fields hold inline
// nodes without either table needing the other's contents first.
constexpr json::Codec<std::optional<std::vector<InlineNode>>> kOptionalNodes =
    json::optional_of(kInlineNodeListJson);
constexpr json::Codec<std::optional<std::vector<BlockContent>>> kOptionalBlocks =
    json::optional_of(kBlockListJson);

// Both lists are declared optional and independent: the table has no rule that exactly one is
// given, so code using the record has to cope with both and with neither. Since inline is a
// reserved word in C++, the member is called inline_nodes while the JSON key stays "inline".
constexpr json::FieldDesc kStructuredContentFields[] = {
    optional_field<&StructuredFieldContent::inline_nodes>("inline", kOptionalNodes),
    optional_field<&StructuredFieldContent::blocks>("blocks", kOptionalBlocks),
};
constexpr json::RecordDesc kStructuredContentRecord{"struct StructuredFieldContent",
                                                    kStructuredContentFields};

}  // namespace

// With constinit the build fails unless this codec is a compile-time constant, so tables in other
// source files may point at it whatever order the files are initialised in.
constinit const json::Codec<StructuredFieldContent> kStructuredFieldContentJson =
    json::record_codec<StructuredFieldContent>(kStructuredContentRecord);

namespace {

constexpr json::Codec<std::optional<StructuredFieldContent>> kOptionalContent =
    json::optional_of(kStructuredFieldContentJson);
// Closes a cycle: a tree's fields need this list codec, and the list needs the tree codec, which
// is defined only after those fields. It works because the list refers to kStructuredFieldTreeJson
// by address; a constant expression could not read its value here, before the definition.
constexpr json::Codec<std::vector<StructuredFieldTree>> kTreeList = json::list_of(kStructuredFieldTreeJson);
constexpr json::Codec<std::optional<std::vector<StructuredFieldTree>>> kOptionalTrees =
    json::optional_of(kTreeList);

constexpr json::FieldDesc kTreeFields[] = {
    optional_field<&StructuredFieldTree::version>("version", kFieldOptionalF64),
    optional_field<&StructuredFieldTree::code>("code", kOptionalContent),
    optional_field<&StructuredFieldTree::result>("result", kOptionalContent),
    optional_field<&StructuredFieldTree::children>("children", kOptionalTrees),
    optional_field<&StructuredFieldTree::display_mode>("displayMode", kFieldOptionalString),
};
constexpr json::RecordDesc kTreeRecord{"struct StructuredFieldTree", kTreeFields};

}  // namespace

constinit const json::Codec<StructuredFieldTree> kStructuredFieldTreeJson =
    json::record_codec<StructuredFieldTree>(kTreeRecord);

namespace {

constexpr json::Codec<std::optional<StructuredFieldTree>> kOptionalTree =
    json::optional_of(kStructuredFieldTreeJson);
constexpr json::Codec<std::optional<TextFormatting>> kFieldOptionalFormatting =
    json::optional_of(formatting::kTextFormatting);

// SimpleField keeps its structured parts in OwnedOptional, ComplexField in std::optional. Both
// families wrap the same record codecs, so a member that changes its holder needs the codec from
// the other family.
constexpr json::Codec<OwnedOptional<StructuredFieldContent>> kBoxedContent =
    codecs::owned_optional_of(kStructuredFieldContentJson);
constexpr json::Codec<OwnedOptional<StructuredFieldTree>> kBoxedTree =
    codecs::owned_optional_of(kStructuredFieldTreeJson);

// Has to equal the entry in kInlineTags (inline_node_json.cpp): tagged_kind picks the kind by that
// text, and this record's reader then reads the tag again. If the two differed, no simple field
// could be read as an inline node.
constexpr std::string_view kSimpleFieldTagName[] = {"simpleField"};
constexpr json::EnumDesc kSimpleFieldTagEnum{kSimpleFieldTagName, false};
constexpr json::TypeCodec kSimpleFieldTag = codecs::kind_tag_codec(kSimpleFieldTagEnum);

// Order counts. tagged_kind looks at the first element of an array, so the tag must stay first,
// and a record given by position takes its values in table order: tag 0, instruction 1, fieldType
// 2, content 3. A field inserted in the middle shifts the ones behind it.
constexpr json::FieldDesc kSimpleFieldFields[] = {
    codecs::tag_field("type", kSimpleFieldTag),
    codecs::required_field<&SimpleField::instruction>("instruction", json::kString),
    codecs::required_field<&SimpleField::field_type>("fieldType", json::kString),
    codecs::required_field<&SimpleField::content>("content", kRunListJson),
    optional_field<&SimpleField::fld_lock>("fldLock", kFieldOptionalBool),
    optional_field<&SimpleField::dirty>("dirty", kFieldOptionalBool),
    optional_field<&SimpleField::structured_result>("structuredResult", kBoxedContent),
    optional_field<&SimpleField::field_tree>("fieldTree", kBoxedTree),
};
constexpr json::RecordDesc kSimpleFieldRecord{"struct SimpleField", kSimpleFieldFields};

constexpr std::string_view kComplexFieldTagName[] = {"complexField"};
constexpr json::EnumDesc kComplexFieldTagEnum{kComplexFieldTagName, false};
constexpr json::TypeCodec kComplexFieldTag = codecs::kind_tag_codec(kComplexFieldTagEnum);

// The plain code and result are required lists of runs. Their structured counterparts are optional
// and go through StructuredFieldContent, which can also carry other inline kinds and blocks.
constexpr json::FieldDesc kComplexFieldFields[] = {
    codecs::tag_field("type", kComplexFieldTag),
    codecs::required_field<&ComplexField::instruction>("instruction", json::kString),
    codecs::required_field<&ComplexField::field_type>("fieldType", json::kString),
    codecs::required_field<&ComplexField::field_code>("fieldCode", kRunListJson),
    codecs::required_field<&ComplexField::field_result>("fieldResult", kRunListJson),
    optional_field<&ComplexField::formatting>("formatting", kFieldOptionalFormatting),
    optional_field<&ComplexField::fld_lock>("fldLock", kFieldOptionalBool),
    optional_field<&ComplexField::dirty>("dirty", kFieldOptionalBool),
    optional_field<&ComplexField::structured_code>("structuredCode", kOptionalContent),
    optional_field<&ComplexField::structured_result>("structuredResult", kOptionalContent),
    optional_field<&ComplexField::field_tree>("fieldTree", kOptionalTree),
};
constexpr json::RecordDesc kComplexFieldRecord{"struct ComplexField", kComplexFieldFields};

}  // namespace

constinit const json::Codec<SimpleField> kSimpleFieldJson = json::record_codec<SimpleField>(kSimpleFieldRecord);
constinit const json::Codec<ComplexField> kComplexFieldJson =
    json::record_codec<ComplexField>(kComplexFieldRecord);

}  // namespace qo::model
