/*
 * Reads the placed fragments of a page into the FragmentIn variant, with the "kind" tag deciding
 * which struct is filled. When the input is a value tree, read_fragment takes a direct route that
 * finds the tag, builds the matching alternative and reads the body in place; other input goes to
 * the general union reader. Both routes use the same variant and field tables, so a new kind or
 * key is added there. The order of those tables matters: it fixes the variant numbers, the field
 * numbers given to callers and the meaning of positional arrays.
 */
#include "layout/build_input/fragment_in_json.h"

#include <algorithm>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/content.h"
#include "common/json/input.h"
#include "layout/display_list/codec_fields.h"
#include "layout/input/field_index.h"

namespace qo::build_input {

namespace {

using display::defaulted_field;
using display::kOptionalBool;
using display::kOptionalI64;
using display::optional_field;
using display::required_field;

// Used for the table clip edges, where an absent value means something other than a clip of 0.
constinit const json::Codec<std::optional<double>> kOptionalFragmentF64 = json::optional_of(json::kF64);
constinit const json::Codec<std::optional<std::size_t>> kOptionalFragmentUsize = json::optional_of(json::kUsize);

constexpr json::FieldDesc kParagraphFragmentFields[] = {
    required_field<&ParagraphFragmentIn::block_id>("blockId", json::kAnyValue),
    defaulted_field<&ParagraphFragmentIn::x>("x", json::kF64),
    defaulted_field<&ParagraphFragmentIn::y>("y", json::kF64),
    defaulted_field<&ParagraphFragmentIn::width>("width", json::kF64),
    defaulted_field<&ParagraphFragmentIn::height>("height", json::kF64),
    defaulted_field<&ParagraphFragmentIn::from_line>("fromLine", json::kUsize),
    defaulted_field<&ParagraphFragmentIn::to_line>("toLine", json::kUsize),
    optional_field<&ParagraphFragmentIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&ParagraphFragmentIn::pm_end>("pmEnd", kOptionalI64),
    optional_field<&ParagraphFragmentIn::carried_from_prev>("carriedFromPrev", kOptionalBool),
    optional_field<&ParagraphFragmentIn::carried_to_next>("carriedToNext", kOptionalBool),
};
// Rows are half-open like paragraph lines: rowStart 1 and rowEnd 3 cover rows 1 and 2. This is the
// one kind without "pmStart" and "pmEnd", so such keys on a table fragment are undeclared.
constexpr json::FieldDesc kTableFragmentFields[] = {
    required_field<&TableFragmentIn::block_id>("blockId", json::kAnyValue),
    defaulted_field<&TableFragmentIn::x>("x", json::kF64),
    defaulted_field<&TableFragmentIn::y>("y", json::kF64),
    defaulted_field<&TableFragmentIn::width>("width", json::kF64),
    defaulted_field<&TableFragmentIn::height>("height", json::kF64),
    defaulted_field<&TableFragmentIn::row_start>("rowStart", json::kUsize),
    defaulted_field<&TableFragmentIn::row_end>("rowEnd", json::kUsize),
    optional_field<&TableFragmentIn::clip_top>("clipTop", kOptionalFragmentF64),
    optional_field<&TableFragmentIn::clip_bottom>("clipBottom", kOptionalFragmentF64),
    optional_field<&TableFragmentIn::header_row_count>("headerRowCount", kOptionalFragmentUsize),
    optional_field<&TableFragmentIn::carried_from_prev>("carriedFromPrev", kOptionalBool),
    optional_field<&TableFragmentIn::carried_to_next>("carriedToNext", kOptionalBool),
};
constexpr json::FieldDesc kImageFragmentFields[] = {
    required_field<&ImageFragmentIn::block_id>("blockId", json::kAnyValue),
    defaulted_field<&ImageFragmentIn::x>("x", json::kF64),
    defaulted_field<&ImageFragmentIn::y>("y", json::kF64),
    defaulted_field<&ImageFragmentIn::width>("width", json::kF64),
    defaulted_field<&ImageFragmentIn::height>("height", json::kF64),
    optional_field<&ImageFragmentIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&ImageFragmentIn::pm_end>("pmEnd", kOptionalI64),
};
// "isFloating" and "zIndex" come after the position keys, so in the positional form they can be
// given only when items for "pmStart" and "pmEnd" precede them.
constexpr json::FieldDesc kTextBoxFragmentFields[] = {
    required_field<&TextBoxFragmentIn::block_id>("blockId", json::kAnyValue),
    defaulted_field<&TextBoxFragmentIn::x>("x", json::kF64),
    defaulted_field<&TextBoxFragmentIn::y>("y", json::kF64),
    defaulted_field<&TextBoxFragmentIn::width>("width", json::kF64),
    defaulted_field<&TextBoxFragmentIn::height>("height", json::kF64),
    optional_field<&TextBoxFragmentIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&TextBoxFragmentIn::pm_end>("pmEnd", kOptionalI64),
    optional_field<&TextBoxFragmentIn::is_floating>("isFloating", kOptionalBool),
    optional_field<&TextBoxFragmentIn::z_index>("zIndex", kOptionalI64),
};
// "docStart" and "docEnd" stand before "pmStart" and "pmEnd", which puts "pmStart" at position 7
// here but at 5 for images and text boxes. Position numbers are therefore valid only for the kind
// they were obtained for.
constexpr json::FieldDesc kShapeFragmentFields[] = {
    required_field<&ShapeFragmentIn::block_id>("blockId", json::kAnyValue),
    defaulted_field<&ShapeFragmentIn::x>("x", json::kF64),
    defaulted_field<&ShapeFragmentIn::y>("y", json::kF64),
    defaulted_field<&ShapeFragmentIn::width>("width", json::kF64),
    defaulted_field<&ShapeFragmentIn::height>("height", json::kF64),
    optional_field<&ShapeFragmentIn::doc_start>("docStart", kOptionalI64),
    optional_field<&ShapeFragmentIn::doc_end>("docEnd", kOptionalI64),
    optional_field<&ShapeFragmentIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&ShapeFragmentIn::pm_end>("pmEnd", kOptionalI64),
    optional_field<&ShapeFragmentIn::is_anchored>("isAnchored", kOptionalBool),
    optional_field<&ShapeFragmentIn::z_index>("zIndex", kOptionalI64),
};
// Its nine keys equal the first nine of a shape fragment, in the same order; a chart declares no
// anchoring flag or stacking index.
constexpr json::FieldDesc kChartFragmentFields[] = {
    required_field<&ChartFragmentIn::block_id>("blockId", json::kAnyValue),
    defaulted_field<&ChartFragmentIn::x>("x", json::kF64),
    defaulted_field<&ChartFragmentIn::y>("y", json::kF64),
    defaulted_field<&ChartFragmentIn::width>("width", json::kF64),
    defaulted_field<&ChartFragmentIn::height>("height", json::kF64),
    optional_field<&ChartFragmentIn::doc_start>("docStart", kOptionalI64),
    optional_field<&ChartFragmentIn::doc_end>("docEnd", kOptionalI64),
    optional_field<&ChartFragmentIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&ChartFragmentIn::pm_end>("pmEnd", kOptionalI64),
};

constexpr json::RecordDesc kParagraphFragmentDesc{"struct ParagraphFragmentIn", kParagraphFragmentFields};
constexpr json::RecordDesc kTableFragmentDesc{"struct TableFragmentIn", kTableFragmentFields};
constexpr json::RecordDesc kImageFragmentDesc{"struct ImageFragmentIn", kImageFragmentFields};
constexpr json::RecordDesc kTextBoxFragmentDesc{"struct TextBoxFragmentIn", kTextBoxFragmentFields};
constexpr json::RecordDesc kShapeFragmentDesc{"struct ShapeFragmentIn", kShapeFragmentFields};
constexpr json::RecordDesc kChartFragmentDesc{"struct ChartFragmentIn", kChartFragmentFields};

// Rows must follow the order of the alternatives in FragmentIn, because the row number found for a
// tag is the number used to construct the alternative. Swapping "image" and "table" here alone
// would read a table's body into an ImageFragmentIn.
constexpr json::VariantDesc kFragmentVariants[] = {
    {"paragraph", &kParagraphFragmentDesc, "struct ParagraphFragmentIn"},
    {"table", &kTableFragmentDesc, "struct TableFragmentIn"},
    {"image", &kImageFragmentDesc, "struct ImageFragmentIn"},
    {"textBox", &kTextBoxFragmentDesc, "struct TextBoxFragmentIn"},
    {"shape", &kShapeFragmentDesc, "struct ShapeFragmentIn"},
    {"chart", &kChartFragmentDesc, "struct ChartFragmentIn"},
    {"unsupported", nullptr, ""},
};
// Has to equal the position of "unsupported" in the table above and of UnsupportedFragmentIn in
// the variant; inserting a kind before it means raising this number.
constexpr std::size_t kUnsupportedFragment = 6;
// The last argument names the fallback variant, so a fragment with an unfamiliar kind becomes
// UnsupportedFragmentIn and does not fail the page. Path commands, by contrast, have no fallback.
constexpr json::UnionDesc kFragmentUnion{"kind", "internally tagged enum FragmentIn", kFragmentVariants,
                                         json::variant_ops<FragmentIn>(), kUnsupportedFragment};

// A fragment straight from the value tree: the body of an object is read in place, so keys the kind does not declare (a paragraph's resolved lines) are neither
// converted nor copied. The positional form is read as buffered content, as a union's body
// always is, with the surplus past the kind's fields held as nulls: only the count of the
// surplus enters the error.
json::Status read_fragment_from_tree(const json::Value& node, void* out) {
  // Only an object or an array can carry a tag; a string, number, boolean or null fails here,
  // before any alternative is built.
  if (!node.is_object() && !node.is_array())
    return std::unexpected(json::invalid_type(json::found_of(node), kFragmentUnion.expecting));
  // Must come before the access to element 0 below. An empty array is reported like an object that
  // has no "kind".
  if (node.is_array() && node.as_array().empty()) return std::unexpected(json::missing_field("kind"));
  const json::Value* tag = nullptr;
  if (node.is_array()) {
    tag = &node.as_array()[0];
  } else {
    const auto found = node.as_object().find("kind");
    if (found == node.as_object().end()) return std::unexpected(json::missing_field("kind"));
    tag = &found->second;
  }
  // The tag is resolved before out is touched, so a bad tag leaves the caller's fragment as it
  // was.
  auto variant = match_fragment_kind(*tag);
  if (!variant) return std::unexpected(variant.error());
  // Replaces whatever out held with a fresh alternative and returns the address of its body. If
  // reading the body fails afterwards, out already holds the new kind, perhaps partly filled, so
  // callers must check the status first.
  void* body = kFragmentUnion.ops.emplace(out, *variant);
  const json::VariantDesc& v = kFragmentVariants[*variant];
  if (node.is_object()) {
    // An object of an unsupported kind succeeds whatever other keys it has; none of them is looked
    // at.
    if (v.body == nullptr) return json::ok();
    // "kind" is no field of any body, so the body skips it like any undeclared key.
    json::ValueInput in(node);
    return json::read_record(in, *v.body, body);
  }
  const json::Array& items = node.as_array();
  const std::size_t rest = items.size() - 1;
  if (v.body == nullptr) {
    // The positional form is stricter than the object form: ["unsupported"] is accepted, but
    // ["unsupported", 1, 2] fails with a length of 2.
    if (rest != 0) return std::unexpected(json::invalid_length(rest, json::in_sequence_text(0)));
    return json::ok();
  }
  // Limits conversion to the items that have a field. An image has 7 fields, so an array of 10
  // gives rest 9 and kept 7; the last two elements stay null but still count towards the length.
  // With rest 4, all four are converted.
  const std::size_t kept = std::min(rest, v.body->fields.size());
  json::Items elements(rest);
  // The index is shifted by one because item 0 is the tag: items[1] becomes element 0, the
  // "blockId".
  for (std::size_t i = 0; i < kept; ++i) elements[i] = json::to_content(items[i + 1]);
  const json::Content body_items(std::move(elements));
  json::ContentInput in(body_items);
  return json::read_record(in, *v.body, body);
}

// Has the signature of a codec's read hook, so out is untyped and must point to a FragmentIn.
json::Status read_fragment(const json::TypeCodec& self, json::Input& in, void* out) {
  if (in.road() == json::Road::Tree) {
    if (const json::Value* node = in.current_value()) {
      if (auto s = read_fragment_from_tree(*node, out); !s) return s;
      // The tree reader worked on the node itself and never moved the input, so the input has to
      // step past the node here. Without this the enclosing reader would meet the same fragment
      // again. After an error the input is left where it was.
      return in.skip();
    }
  }
  // Reached for text or buffered input, and also when the tree road offers no current value.
  return json::read_union_erased(self, in, out);
}

}  // namespace

// Only the read hook is special; writing and conversion to a value use the general union
// functions, driven by kFragmentUnion.
constinit const json::Codec<FragmentIn> kFragmentInJson{json::TypeCodec{
    kFragmentUnion.expecting, &read_fragment, &json::write_union_erased, &json::union_to_value_erased,
    nullptr, &json::write_union_members, &json::union_members_to_value, &kFragmentUnion}};

json::Result<FragmentIn> read_fragment_in(const json::Value& value) {
  return json::read_value(value, kFragmentInJson);
}

// A tag must be a string: the number 2 is a type error and is not taken as the image variant. For
// strings the result is the row number, so "textBox" gives 3.
json::Result<std::size_t> match_fragment_kind(const json::Value& kind) {
  if (!kind.is_string()) return std::unexpected(json::invalid_type(json::found_of(kind), "variant identifier"));
  return json::union_variant_named(kind.as_string(), kFragmentUnion);
}

// An unknown key gives the table's size, here 11, so a caller can treat that number as "ignore
// this key".
std::size_t match_paragraph_fragment_field(std::string_view key) {
  return layout::field_index(kParagraphFragmentFields, key);
}
// "rowStart" gives 5 and an unknown key 12.
std::size_t match_table_fragment_field(std::string_view key) { return layout::field_index(kTableFragmentFields, key); }
std::size_t match_image_fragment_field(std::string_view key) { return layout::field_index(kImageFragmentFields, key); }
// "zIndex" gives 8 here but 10 for a shape fragment.
std::size_t match_text_box_fragment_field(std::string_view key) {
  return layout::field_index(kTextBoxFragmentFields, key);
}
std::size_t match_shape_fragment_field(std::string_view key) { return layout::field_index(kShapeFragmentFields, key); }
std::size_t match_chart_fragment_field(std::string_view key) { return layout::field_index(kChartFragmentFields, key); }

}  // namespace qo::build_input
