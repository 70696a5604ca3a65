/*
 * Describes how run content, the items inside a run, maps to JSON. Each kind with data has a field
 * table wrapped in a record; the variants table pairs each "type" text with its record, or with
 * none, and the union codec picks the entry by that text on reading and by the active alternative
 * on writing. Horizontal rules and form-field data get codecs of their own first, since the run
 * items that hold them build on those. Larger payloads such as images, shapes and charts are
 * handed to their own codecs.
 */
#include "model/json/content/run_content_json.h"

#include "model/json/support/codec_helpers.h"
#include "model/json/pictures_shapes/payload_json.h"

namespace qo::model {

using json::FieldDesc;
using json::OnWrite;
using json::Presence;
using json::RecordDesc;

namespace {

constexpr json::Codec<std::optional<std::string>> kRunContentOptionalString = json::optional_of(json::kString);
constexpr json::Codec<std::optional<bool>> kRunContentOptionalBool = json::optional_of(json::kBool);
constexpr json::Codec<std::optional<double>> kRunContentOptionalF64 = json::optional_of(json::kF64);
constexpr json::Codec<std::vector<std::string>> kRunContentStringList = json::list_of(json::kString);
// An optional around the list keeps two states apart: no list at all, and a list that is present
// but empty.
constexpr json::Codec<std::optional<std::vector<std::string>>> kOptionalStringList =
    json::optional_of(kRunContentStringList);

// ---- horizontal rule: every key always written, the two widths as null when absent

constexpr FieldDesc kHorizontalRuleFields[] = {
    json::field<&HorizontalRule::width>("width", kRunContentOptionalF64, Presence::Optional, OnWrite::Always),
    json::field<&HorizontalRule::width_percent>("widthPercent", kRunContentOptionalF64, Presence::Optional,
                                                OnWrite::Always),
    codecs::required_field<&HorizontalRule::height>("height", json::kF64),
    codecs::required_field<&HorizontalRule::alignment>("alignment", json::kString),
    codecs::required_field<&HorizontalRule::no_shade>("noShade", json::kBool),
    codecs::required_field<&HorizontalRule::color>("color", json::kString),
    codecs::required_field<&HorizontalRule::xml>("xml", json::kString),
};
// With no width set, a rule still shows both keys, as in "width":null,"widthPercent":null, unlike
// the optional_field members elsewhere in these tables. The other five keys must be present on
// reading.
constexpr RecordDesc kHorizontalRuleRecord{"struct HorizontalRule", kHorizontalRuleFields};

// ---- legacy form-field data: sixteen optional fields

constexpr FieldDesc kFieldFormDataFields[] = {
    optional_field<&FieldFormData::name>("name", kRunContentOptionalString),
    optional_field<&FieldFormData::enabled>("enabled", kRunContentOptionalBool),
    optional_field<&FieldFormData::help_text>("helpText", kRunContentOptionalString),
    optional_field<&FieldFormData::status_text>("statusText", kRunContentOptionalString),
    optional_field<&FieldFormData::entry_macro>("entryMacro", kRunContentOptionalString),
    optional_field<&FieldFormData::exit_macro>("exitMacro", kRunContentOptionalString),
    optional_field<&FieldFormData::calculate_on_exit>("calculateOnExit", kRunContentOptionalBool),
    optional_field<&FieldFormData::control_type>("controlType", kRunContentOptionalString),
    optional_field<&FieldFormData::default_value>("defaultValue", kRunContentOptionalString),
    optional_field<&FieldFormData::text_type>("textType", kRunContentOptionalString),
    optional_field<&FieldFormData::text_format>("textFormat", kRunContentOptionalString),
    optional_field<&FieldFormData::checked>("checked", kRunContentOptionalBool),
    optional_field<&FieldFormData::default_checked>("defaultChecked", kRunContentOptionalBool),
    optional_field<&FieldFormData::checkbox_size>("checkboxSize", kRunContentOptionalF64),
    optional_field<&FieldFormData::list_entries>("listEntries", kOptionalStringList),
    optional_field<&FieldFormData::selected_index>("selectedIndex", kRunContentOptionalF64),
};
// Since no field is required, {} is a valid record with nothing set.
constexpr RecordDesc kFieldFormDataRecord{"struct FieldFormData", kFieldFormDataFields};

}  // namespace

// This definition has to stand outside the unnamed namespace. Inside it, the name would denote a
// separate object private to this source file, and the one the header declares would have no
// definition.
constinit const json::Codec<HorizontalRule> kHorizontalRuleJson =
    json::record_codec<HorizontalRule>(kHorizontalRuleRecord);
constinit const json::Codec<FieldFormData> kFieldFormDataJson =
    json::record_codec<FieldFormData>(kFieldFormDataRecord);

namespace {

namespace rc = run_content;

// Form data is held through an owning optional, so a field character without any carries no
// record.
constexpr json::Codec<OwnedOptional<FieldFormData>> kOptionalFormData =
    codecs::owned_optional_of(kFieldFormDataJson);
// For strings that may be missing and are held through an owner. kBoxedString below is the
// counterpart for strings that must be there; which one fits depends on the member's type, not
// just on whether the key is required.
constexpr json::Codec<OwnedOptional<std::string>> kBoxedOptionalString =
    codecs::owned_optional_of(json::kString);
constexpr json::Codec<Owned<std::string>> kBoxedString = codecs::owned_codec(json::kString, "a string");
constexpr json::Codec<Owned<Image>> kOwnedImage = codecs::owned_codec(kImageJson, "struct Image");
// Two types share this name: plain Shape is the payload, while rc::Shape is the run item that owns
// it. HorizontalRule and Chart are paired in the same way, so check the rc:: prefix when editing
// the tables below.
constexpr json::Codec<Owned<Shape>> kOwnedShape = codecs::owned_codec(kShapeJson, "struct Shape");
constexpr json::Codec<Owned<HorizontalRule>> kOwnedRule = codecs::owned_codec(kHorizontalRuleJson,
    "struct HorizontalRule");
constexpr json::Codec<Owned<Chart>> kOwnedChart = codecs::owned_codec(kChartJson, "struct Chart");

// preserveSpace has three states: true, false and not given. {"type":"text","text":"a"} leaves it
// not given, which is not the same as false.
constexpr FieldDesc kTextFields[] = {
    codecs::required_field<&rc::Text::text>("text", json::kString),
    optional_field<&rc::Text::preserve_space>("preserveSpace", kRunContentOptionalBool),
};
// Both fields may be missing, so {"type":"break"} is complete. The kind still needs a record,
// unlike "tab", because it has fields to look for.
constexpr FieldDesc kBreakFields[] = {
    optional_field<&rc::Break::break_type>("breakType", kBoxedOptionalString),
    optional_field<&rc::Break::clear>("clear", kBoxedOptionalString),
};
// The key is "char" but the member is char_code, as char is a reserved word in C++. The code
// travels as a string, so no number format is applied to it here.
constexpr FieldDesc kSymbolFields[] = {
    codecs::required_field<&rc::Symbol::font>("font", kBoxedString),
    codecs::required_field<&rc::Symbol::char_code>("char", kBoxedString),
};
// The id is a double, which holds whole numbers exactly up to 2^53. Endnote references below
// follow the same layout but are a separate type, so a new field has to be added to both tables.
constexpr FieldDesc kFootnoteRefFields[] = {
    codecs::required_field<&rc::FootnoteRef::id>("id", json::kF64),
    optional_field<&rc::FootnoteRef::custom_mark_follows>("customMarkFollows", kRunContentOptionalBool),
};
constexpr FieldDesc kEndnoteRefFields[] = {
    codecs::required_field<&rc::EndnoteRef::id>("id", json::kF64),
    optional_field<&rc::EndnoteRef::custom_mark_follows>("customMarkFollows", kRunContentOptionalBool),
};
// Unlike the note references, the id may be missing here, so {"type":"commentReference"} reads as
// an item with no id.
constexpr FieldDesc kCommentReferenceFields[] = {
    optional_field<&rc::CommentReference::id>("id", kRunContentOptionalF64),
};
// Only charType is required. formData nests a whole form-field record under its key rather than
// mixing its fields with these.
constexpr FieldDesc kFieldCharFields[] = {
    codecs::required_field<&rc::FieldChar::char_type>("charType", json::kString),
    optional_field<&rc::FieldChar::fld_lock>("fldLock", kRunContentOptionalBool),
    optional_field<&rc::FieldChar::dirty>("dirty", kRunContentOptionalBool),
    optional_field<&rc::FieldChar::form_data>("formData", kOptionalFormData),
};
constexpr FieldDesc kInstrTextFields[] = {
    codecs::required_field<&rc::InstrText::text>("text", json::kString),
};
// The payload sits one level down, as in {"type":"drawing","image":{...}}, so its own keys cannot
// clash with the item's "type".
constexpr FieldDesc kDrawingFields[] = {
    codecs::required_field<&rc::Drawing::image>("image", kOwnedImage),
};
constexpr FieldDesc kShapeFields[] = {
    codecs::required_field<&rc::Shape::shape>("shape", kOwnedShape),
};
// The key is "rule", not the kind's name: {"type":"horizontalRule","rule":{"height":1.5,...}}.
constexpr FieldDesc kHorizontalRuleItemFields[] = {
    codecs::required_field<&rc::HorizontalRule::rule>("rule", kOwnedRule),
};
constexpr FieldDesc kRunContentChartFields[] = {
    codecs::required_field<&rc::Chart::chart>("chart", kOwnedChart),
};
// Both members are required text. The XML is carried as a string and not looked into here.
constexpr FieldDesc kOpaqueDrawingFields[] = {
    codecs::required_field<&rc::OpaqueDrawing::kind>("kind", json::kString),
    codecs::required_field<&rc::OpaqueDrawing::xml>("xml", kBoxedString),
};

// None of these records lists "type", since the union below names that key for all kinds. The text
// given here is used again as the expecting entry in the variants table, so the wording is kept in
// one place.
constexpr RecordDesc kTextBody{"struct variant RunContent::Text", kTextFields};
constexpr RecordDesc kBreakBody{"struct variant RunContent::Break", kBreakFields};
constexpr RecordDesc kSymbolBody{"struct variant RunContent::Symbol", kSymbolFields};
constexpr RecordDesc kFootnoteRefBody{"struct variant RunContent::FootnoteRef", kFootnoteRefFields};
constexpr RecordDesc kEndnoteRefBody{"struct variant RunContent::EndnoteRef", kEndnoteRefFields};
constexpr RecordDesc kCommentReferenceBody{"struct variant RunContent::CommentReference",
                                           kCommentReferenceFields};
constexpr RecordDesc kFieldCharBody{"struct variant RunContent::FieldChar", kFieldCharFields};
constexpr RecordDesc kInstrTextBody{"struct variant RunContent::InstrText", kInstrTextFields};
constexpr RecordDesc kDrawingBody{"struct variant RunContent::Drawing", kDrawingFields};
constexpr RecordDesc kShapeBody{"struct variant RunContent::Shape", kShapeFields};
constexpr RecordDesc kHorizontalRuleBody{"struct variant RunContent::HorizontalRule",
                                         kHorizontalRuleItemFields};
constexpr RecordDesc kChartBody{"struct variant RunContent::Chart", kRunContentChartFields};
constexpr RecordDesc kOpaqueDrawingBody{"struct variant RunContent::OpaqueDrawing",
                                        kOpaqueDrawingFields};

// In the order of RunContent's alternatives: the position is the kind's index.
constexpr json::VariantDesc kRunContentVariants[] = {
    {"text", &kTextBody, kTextBody.expecting},
    {"tab", nullptr, "unit variant RunContent::Tab"},
    {"break", &kBreakBody, kBreakBody.expecting},
    {"symbol", &kSymbolBody, kSymbolBody.expecting},
    {"footnoteRef", &kFootnoteRefBody, kFootnoteRefBody.expecting},
    {"endnoteRef", &kEndnoteRefBody, kEndnoteRefBody.expecting},
    {"footnoteRefMark", nullptr, "unit variant RunContent::FootnoteRefMark"},
    {"endnoteRefMark", nullptr, "unit variant RunContent::EndnoteRefMark"},
    {"separator", nullptr, "unit variant RunContent::Separator"},
    {"continuationSeparator", nullptr, "unit variant RunContent::ContinuationSeparator"},
    {"commentReference", &kCommentReferenceBody, kCommentReferenceBody.expecting},
    {"fieldChar", &kFieldCharBody, kFieldCharBody.expecting},
    {"instrText", &kInstrTextBody, kInstrTextBody.expecting},
    {"softHyphen", nullptr, "unit variant RunContent::SoftHyphen"},
    {"noBreakHyphen", nullptr, "unit variant RunContent::NoBreakHyphen"},
    {"drawing", &kDrawingBody, kDrawingBody.expecting},
    {"shape", &kShapeBody, kShapeBody.expecting},
    {"horizontalRule", &kHorizontalRuleBody, kHorizontalRuleBody.expecting},
    {"chart", &kChartBody, kChartBody.expecting},
    {"opaqueDrawing", &kOpaqueDrawingBody, kOpaqueDrawingBody.expecting},
};
// Compares counts alone, twenty on each side. Two entries in the wrong order still compile but tie
// a "type" text to the wrong alternative, so a new kind must go into RunContent and into this
// table at the same position: "text" is 0, "tab" is 1, "opaqueDrawing" is 19.
static_assert(std::size(kRunContentVariants) == std::variant_size_v<RunContent>);

// Internally tagged means that the tag and the fields share one object:
// {"type":"footnoteRef","id":2}, not {"footnoteRef":{"id":2}}. A body field keyed "type" would
// therefore collide with the tag.
constexpr json::UnionDesc kRunContentUnion{
    "type", "internally tagged enum RunContent", kRunContentVariants, json::variant_ops<RunContent>(),
    json::kNoVariant, json::IndexTags::BufferedOnly};

}  // namespace

constinit const json::Codec<RunContent> kRunContentJson = json::union_codec<RunContent>(kRunContentUnion);
// The second template argument names the container to fill. The other list codecs here leave it
// out and produce a std::vector.
constinit const json::Codec<RunContentList> kRunContentListJson =
    json::list_of<RunContent, RunContentList>(kRunContentJson);

// Returns a fresh string, where the paragraph and raw attribute writers append to one the caller
// passes in.
std::string write_run_content_json(const RunContent& item) {
  return json::write_text(item, kRunContentJson);
}

}  // namespace qo::model
