/*
 * Turns runs into JSON and back by way of constant tables. A union table picks the record by the
 * value under "kind", and that record's field table ties JSON keys to the members of the run.
 * Reading, writing as text and writing as a value tree go through kRunJson and so through the same
 * tables, which keeps the three in step when a key is added. An image run may hold a shape, and a
 * small hand-written codec passes that work on to the shape codec. The functions at the end keep
 * no state between calls.
 */
#include "layout/input/run_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/input.h"
#include "common/json/value.h"
#include "layout/input/anchor_position_json.h"
#include "layout/input/box_records_json.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"
#include "layout/input/run_formatting_json.h"
#include "layout/input/run_link_records_json.h"
#include "layout/input/shape_block_json.h"

namespace qo::layout {

namespace {

// Text, tab and field runs read their own keys first and hand the rest to the formatting, so
// an own key's bad value is reported before any formatting value is read.
constexpr json::FieldDesc kTextFields[] = {
    json::flatten<&TextRun::formatting>(kRunFormattingJson),
    json::field<&TextRun::text>("text", json::kString),
    optional_field<&TextRun::pm_start>("pmStart", kOptionalF64),
    optional_field<&TextRun::pm_end>("pmEnd", kOptionalF64),
    optional_field<&TextRun::inline_sdt_widget>("inlineSdtWidget", kBoxedValue),
};
constexpr json::RecordDesc kTextRecord{"struct TextRun", kTextFields};

// Table order is also writing order. The flattened formatting stands first, so a tab run is
// written as its kind, the formatting keys and then "pmStart" to "leaderGlyphs"; moving that entry
// would move the keys in the output.
constexpr json::FieldDesc kTabRunFields[] = {
    json::flatten<&TabRun::formatting>(kRunFormattingJson),
    optional_field<&TabRun::pm_start>("pmStart", kOptionalF64),
    optional_field<&TabRun::pm_end>("pmEnd", kOptionalF64),
    optional_field<&TabRun::width>("width", kBoxedF64),
    optional_field<&TabRun::leader_glyphs>("leaderGlyphs", kBoxedValue),
};
constexpr json::RecordDesc kTabRunRecord{"struct TabRun", kTabRunFields};

// The inline shape: null or absent is none; a shape is read into an allocation of its own.
struct InlineShapeCodec {
  using Type = OwnedBox<ShapeBlock>;
  // The look-ahead can fail, find a null or find something else, so `!null` tests for the failure
  // and `*null` for the answer. A null drops a shape the box held before, and read_null must still
  // consume it because the look-ahead leaves it in the input.
  static json::Status read(const json::TypeCodec&, json::Input& in, void* dst) {
    auto& box = *static_cast<Type*>(dst);
    auto null = json::next_is_null(in);
    if (!null) return std::unexpected(null.error());
    if (*null) {
      box.reset();
      return in.read_null();
    }
    // The shape is made first and then filled in place. When its codec fails, the box already
    // holds that partly read shape, so a caller has to go by the returned status and not by
    // whether the box is full.
    return kShapeBlockJson.read(kShapeBlockJson, in, &box.emplace());
  }
  // An empty box is written as null, which read turns back into an empty box. Something has to be
  // written here, since a key without a value would be broken JSON.
  static void write(const json::TypeCodec&, json::Emitter& out, const void* src) {
    const auto& box = *static_cast<const Type*>(src);
    if (box)
      write_shape_block(out, *box);
    else
      out.null();
  }
  // Tree counterpart of write, with the same null for an empty box. The argument selects the
  // to_json_value overload for shapes, not the one for runs defined below.
  static json::Value to_value(const json::TypeCodec&, const void* src) {
    const auto& box = *static_cast<const Type*>(src);
    return box ? to_json_value(*box) : json::Value();
  }
  static bool is_absent(const void* src) { return !static_cast<const Type*>(src)->has_value(); }
};
// The functions are bound by position, so read, write, to_value and is_absent must stay in this
// order. The three slots after them are left empty.
constexpr json::Codec<OwnedBox<ShapeBlock>> kInlineShapeCodec{
    json::TypeCodec{"struct ShapeBlock", &InlineShapeCodec::read, &InlineShapeCodec::write,
                    &InlineShapeCodec::to_value, &InlineShapeCodec::is_absent, nullptr, nullptr, nullptr}};

constexpr bool kImageRunFree = true;  // may be missing at the end of the array form
constexpr auto kBoxedRunPosition = json::boxed_optional_of(kImageRunPositionJson);
// The list codec has a name of its own because kBoxedRunValues wraps it by reference, and the
// wrapped codec must live as long as the wrapper.
constexpr auto kRunValueList = json::list_of(json::kAnyValue);
constexpr auto kBoxedRunValues = json::boxed_optional_of(kRunValueList);
constexpr auto kBoxedRunOutline = json::boxed_optional_of(kCellBorderSpecJson);
constexpr auto kBoxedRunHyperlink = json::boxed_optional_of(kHyperlinkInfoJson);

using ImageRunRecord = ImageRun;
// The position in this table is the index match_image_run_field returns and the place of the value
// in the array form, so a row put in the middle shifts those after it. Mind the sides: the
// distances go top, bottom, left, right (10 to 13), but the crops go top, right, bottom, left (14
// to 17). In an array only the order tells them apart.
constexpr json::FieldDesc kImageRunFields[] = {
    json::field<&ImageRunRecord::src>("src", json::kString),
    json::field<&ImageRunRecord::width>("width", json::kF64),
    json::field<&ImageRunRecord::height>("height", json::kF64),
    optional_field<&ImageRunRecord::alt>("alt", kBoxedString),
    optional_field<&ImageRunRecord::shape_type>("shapeType", kBoxedString, kImageRunFree),
    optional_field<&ImageRunRecord::transform>("transform", kBoxedString),
    optional_field<&ImageRunRecord::position>("position", kBoxedRunPosition),
    optional_field<&ImageRunRecord::wrap_type>("wrapType", kBoxedString),
    optional_field<&ImageRunRecord::display_mode>("displayMode", kBoxedString),
    optional_field<&ImageRunRecord::css_float>("cssFloat", kBoxedString),
    optional_field<&ImageRunRecord::dist_top>("distTop", kBoxedF64),
    optional_field<&ImageRunRecord::dist_bottom>("distBottom", kBoxedF64),
    optional_field<&ImageRunRecord::dist_left>("distLeft", kBoxedF64),
    optional_field<&ImageRunRecord::dist_right>("distRight", kBoxedF64),
    optional_field<&ImageRunRecord::crop_top>("cropTop", kBoxedF64),
    optional_field<&ImageRunRecord::crop_right>("cropRight", kBoxedF64),
    optional_field<&ImageRunRecord::crop_bottom>("cropBottom", kBoxedF64),
    optional_field<&ImageRunRecord::crop_left>("cropLeft", kBoxedF64),
    optional_field<&ImageRunRecord::opacity>("opacity", kBoxedF64),
    optional_field<&ImageRunRecord::rotation_deg>("rotationDeg", kBoxedF64, kImageRunFree),
    optional_field<&ImageRunRecord::flip_h>("flipH", kOptionalBool, kImageRunFree),
    optional_field<&ImageRunRecord::flip_v>("flipV", kOptionalBool, kImageRunFree),
    optional_field<&ImageRunRecord::rotation_bounds>("rotationBounds", kBoxedValue, kImageRunFree),
    optional_field<&ImageRunRecord::wrap_text>("wrapText", kBoxedString, kImageRunFree),
    optional_field<&ImageRunRecord::wrap_polygon>("wrapPolygon", kBoxedRunValues, kImageRunFree),
    optional_field<&ImageRunRecord::allow_overlap>("allowOverlap", kOptionalBool, kImageRunFree),
    optional_field<&ImageRunRecord::layout_in_cell>("layoutInCell", kOptionalBool, kImageRunFree),
    optional_field<&ImageRunRecord::effect_extent>("effectExtent", kBoxedValue, kImageRunFree),
    optional_field<&ImageRunRecord::effects>("effects", kBoxedRunValues, kImageRunFree),
    optional_field<&ImageRunRecord::outline>("outline", kBoxedRunOutline, kImageRunFree),
    optional_field<&ImageRunRecord::decorative>("decorative", kOptionalBool, kImageRunFree),
    optional_field<&ImageRunRecord::hyperlink>("hyperlink", kBoxedRunHyperlink, kImageRunFree),
    optional_field<&ImageRunRecord::inline_shape>("inlineShape", kInlineShapeCodec, kImageRunFree),
    optional_field<&ImageRunRecord::is_insertion>("isInsertion", kOptionalBool),
    optional_field<&ImageRunRecord::is_deletion>("isDeletion", kOptionalBool),
    optional_field<&ImageRunRecord::change_author>("changeAuthor", kBoxedString),
    optional_field<&ImageRunRecord::change_date>("changeDate", kBoxedString),
    optional_field<&ImageRunRecord::change_revision_id>("changeRevisionId", kBoxedF64),
    optional_field<&ImageRunRecord::pm_start>("pmStart", kOptionalF64),
    optional_field<&ImageRunRecord::pm_end>("pmEnd", kOptionalF64),
};
constexpr json::RecordDesc kImageRecord{"struct ImageRun", kImageRunFields};

// A line break takes no formatting: there is no flattened codec here, and its two positions are
// what it carries besides its kind.
constexpr json::FieldDesc kLineBreakFields[] = {
    optional_field<&LineBreakRun::pm_start>("pmStart", kOptionalF64),
    optional_field<&LineBreakRun::pm_end>("pmEnd", kOptionalF64),
};
constexpr json::RecordDesc kLineBreakRecord{"struct LineBreakRun", kLineBreakFields};

constexpr json::FieldDesc kFieldFields[] = {
    json::flatten<&FieldRun::formatting>(kRunFormattingJson),
    json::field<&FieldRun::field_type>("fieldType", json::kString),
    optional_field<&FieldRun::raw_type>("rawType", kBoxedString),
    optional_field<&FieldRun::instruction>("instruction", kBoxedString),
    optional_field<&FieldRun::fallback>("fallback", kBoxedString),
    optional_field<&FieldRun::pm_start>("pmStart", kOptionalF64),
    optional_field<&FieldRun::pm_end>("pmEnd", kOptionalF64),
};
constexpr json::RecordDesc kFieldRecord{"struct FieldRun", kFieldFields};

// Must stay the index of the "unsupported" row in kRunVariants. A new kind placed before that row
// moves it, and this number has to follow.
constexpr std::size_t kUnsupportedRun = 5;
// The row number is the variant index, from "text" 0 to "field" 4. The "unsupported" row has no
// record, so no fields are read or written for it.
constexpr json::VariantDesc kRunVariants[] = {
    {"text", &kTextRecord, "struct TextRun"},
    {"tab", &kTabRunRecord, "struct TabRun"},
    {"image", &kImageRecord, "struct ImageRun"},
    {"lineBreak", &kLineBreakRecord, "struct LineBreakRun"},
    {"field", &kFieldRecord, "struct FieldRun"},
    {"unsupported", nullptr, ""},
};
// The tag may be a name or, in buffered content, an index. The name "image" and the index 2 both
// select kImageRecord, while an unknown name or an index of 7 ends at kUnsupportedRun.
constexpr json::UnionDesc kRunUnion{"kind", "internally tagged enum Run", kRunVariants, json::variant_ops<Run>(),
                                 kUnsupportedRun, json::IndexTags::BufferedOnly};

}  // namespace

// constinit makes the compiler build the codec as constant data, so code in other files can use it
// during start-up without depending on the order in which files are initialized.
constinit const json::Codec<Run> kRunJson = json::union_codec<Run>(kRunUnion);
constinit const json::Codec<std::vector<Run>> kRunListJson = json::list_of(kRunJson);

// The result is either a list or an error, so a caller has no half-read list to deal with.
json::Result<std::vector<Run>> read_layout_runs(const json::Content& content) {
  return json::read_content(content, kRunListJson);
}

json::Result<Run> read_layout_run(const json::Content& content) { return json::read_content(content, kRunJson); }

// Resolves the tag alone, without the rest of the run. It uses the union table behind kRunJson, so
// a tag of "lineBreak" gives 3 here and a line break in a full read.
json::Result<std::size_t> read_layout_run_kind(const json::Content& tag) {
  return json::union_variant_of(tag, kRunUnion, true);
}

std::size_t match_image_run_field(std::string_view key) { return field_index(kImageRunFields, key); }

// The entry is set even without a shape, as null, and replaces one already in `holder`.
void image_run_inline_shape_to_value(json::Object& holder, const OwnedBox<ShapeBlock>& shape) {
  holder.insert_or_assign("inlineShape", shape ? to_json_value(*shape) : json::Value());
}

// Cannot report an error: an unknown name simply gets index 5, unlike read_layout_run_kind, whose
// tag value can be refused.
std::size_t match_run_kind(std::string_view name) { return json::union_variant_named(name, kRunUnion); }

void write_layout_run(json::Emitter& out, const Run& run) { json::write_to(out, run, kRunJson); }

json::Value to_json_value(const Run& run) { return json::write_value(run, kRunJson); }

}  // namespace qo::layout
