#include "layout/input/run_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/value.h"
#include "common/json/input.h"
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
    optional_field<&TextRun::inline_sdt_widget>("inlineSdtWidget", kOptionalValue),
};
constexpr json::RecordDesc kTextRecord{"struct TextRun", kTextFields};

constexpr json::FieldDesc kTabFields[] = {
    json::flatten<&TabRun::formatting>(kRunFormattingJson),
    optional_field<&TabRun::pm_start>("pmStart", kOptionalF64),
    optional_field<&TabRun::pm_end>("pmEnd", kOptionalF64),
    optional_field<&TabRun::width>("width", kOptionalF64),
    optional_field<&TabRun::leader_glyphs>("leaderGlyphs", kOptionalValue),
};
constexpr json::RecordDesc kTabRecord{"struct TabRun", kTabFields};

// The inline shape: null or absent is none; a shape is read into an allocation of its own.
struct InlineShapeCodec {
  using Type = OwnedBox<ShapeBlock>;
  static json::Status read(const json::TypeCodec&, json::Input& in, void* dst) {
    auto& box = *static_cast<Type*>(dst);
    auto null = json::next_is_null(in);
    if (!null) return std::unexpected(null.error());
    if (*null) {
      box.reset();
      return in.read_null();
    }
    return kShapeBlockJson.read(kShapeBlockJson, in, &box.emplace());
  }
  static void write(const json::TypeCodec&, json::Emitter& out, const void* src) {
    const auto& box = *static_cast<const Type*>(src);
    if (box)
      write_shape_block(out, *box);
    else
      out.null();
  }
  static json::Value to_value(const json::TypeCodec&, const void* src) {
    const auto& box = *static_cast<const Type*>(src);
    return box ? to_json_value(*box) : json::Value();
  }
  static bool is_absent(const void* src) { return !static_cast<const Type*>(src)->has_value(); }
};
constexpr json::Codec<OwnedBox<ShapeBlock>> kInlineShapeCodec{
    json::TypeCodec{"struct ShapeBlock", &InlineShapeCodec::read, &InlineShapeCodec::write,
                    &InlineShapeCodec::to_value, &InlineShapeCodec::is_absent, nullptr, nullptr, nullptr}};

constexpr bool kFree = true;  // may be missing at the end of the array form
constexpr auto kRunOptionalPosition = json::optional_of(kImageRunPositionJson);
constexpr auto kRunValueList = json::list_of(json::kAnyValue);
constexpr auto kRunOptionalValues = json::optional_of(kRunValueList);
constexpr auto kRunOptionalOutline = json::optional_of(kCellBorderSpecJson);
constexpr auto kRunOptionalHyperlink = json::optional_of(kHyperlinkInfoJson);

using Image = ImageRun;
constexpr json::FieldDesc kImageRunFields[] = {
    json::field<&Image::src>("src", json::kString),
    json::field<&Image::width>("width", json::kF64),
    json::field<&Image::height>("height", json::kF64),
    optional_field<&Image::alt>("alt", kOptionalString),
    optional_field<&Image::shape_type>("shapeType", kOptionalString, kFree),
    optional_field<&Image::transform>("transform", kOptionalString),
    optional_field<&Image::position>("position", kRunOptionalPosition),
    optional_field<&Image::wrap_type>("wrapType", kOptionalString),
    optional_field<&Image::display_mode>("displayMode", kOptionalString),
    optional_field<&Image::css_float>("cssFloat", kOptionalString),
    optional_field<&Image::dist_top>("distTop", kOptionalF64),
    optional_field<&Image::dist_bottom>("distBottom", kOptionalF64),
    optional_field<&Image::dist_left>("distLeft", kOptionalF64),
    optional_field<&Image::dist_right>("distRight", kOptionalF64),
    optional_field<&Image::crop_top>("cropTop", kOptionalF64),
    optional_field<&Image::crop_right>("cropRight", kOptionalF64),
    optional_field<&Image::crop_bottom>("cropBottom", kOptionalF64),
    optional_field<&Image::crop_left>("cropLeft", kOptionalF64),
    optional_field<&Image::opacity>("opacity", kOptionalF64),
    optional_field<&Image::rotation_deg>("rotationDeg", kOptionalF64, kFree),
    optional_field<&Image::flip_h>("flipH", kOptionalBool, kFree),
    optional_field<&Image::flip_v>("flipV", kOptionalBool, kFree),
    optional_field<&Image::rotation_bounds>("rotationBounds", kOptionalValue, kFree),
    optional_field<&Image::wrap_text>("wrapText", kOptionalString, kFree),
    optional_field<&Image::wrap_polygon>("wrapPolygon", kRunOptionalValues, kFree),
    optional_field<&Image::allow_overlap>("allowOverlap", kOptionalBool, kFree),
    optional_field<&Image::layout_in_cell>("layoutInCell", kOptionalBool, kFree),
    optional_field<&Image::effect_extent>("effectExtent", kOptionalValue, kFree),
    optional_field<&Image::effects>("effects", kRunOptionalValues, kFree),
    optional_field<&Image::outline>("outline", kRunOptionalOutline, kFree),
    optional_field<&Image::decorative>("decorative", kOptionalBool, kFree),
    optional_field<&Image::hyperlink>("hyperlink", kRunOptionalHyperlink, kFree),
    optional_field<&Image::inline_shape>("inlineShape", kInlineShapeCodec, kFree),
    optional_field<&Image::is_insertion>("isInsertion", kOptionalBool),
    optional_field<&Image::is_deletion>("isDeletion", kOptionalBool),
    optional_field<&Image::change_author>("changeAuthor", kOptionalString),
    optional_field<&Image::change_date>("changeDate", kOptionalString),
    optional_field<&Image::change_revision_id>("changeRevisionId", kOptionalF64),
    optional_field<&Image::pm_start>("pmStart", kOptionalF64),
    optional_field<&Image::pm_end>("pmEnd", kOptionalF64),
};
constexpr json::RecordDesc kImageRecord{"struct ImageRun", kImageRunFields};

constexpr json::FieldDesc kLineBreakFields[] = {
    optional_field<&LineBreakRun::pm_start>("pmStart", kOptionalF64),
    optional_field<&LineBreakRun::pm_end>("pmEnd", kOptionalF64),
};
constexpr json::RecordDesc kLineBreakRecord{"struct LineBreakRun", kLineBreakFields};

constexpr json::FieldDesc kFieldFields[] = {
    json::flatten<&FieldRun::formatting>(kRunFormattingJson),
    json::field<&FieldRun::field_type>("fieldType", json::kString),
    optional_field<&FieldRun::raw_type>("rawType", kOptionalString),
    optional_field<&FieldRun::instruction>("instruction", kOptionalString),
    optional_field<&FieldRun::fallback>("fallback", kOptionalString),
    optional_field<&FieldRun::pm_start>("pmStart", kOptionalF64),
    optional_field<&FieldRun::pm_end>("pmEnd", kOptionalF64),
};
constexpr json::RecordDesc kFieldRecord{"struct FieldRun", kFieldFields};

constexpr std::size_t kUnsupportedRun = 5;
constexpr json::VariantDesc kRunVariants[] = {
    {"text", &kTextRecord, "struct TextRun"},
    {"tab", &kTabRecord, "struct TabRun"},
    {"image", &kImageRecord, "struct ImageRun"},
    {"lineBreak", &kLineBreakRecord, "struct LineBreakRun"},
    {"field", &kFieldRecord, "struct FieldRun"},
    {"unsupported", nullptr, ""},
};
constexpr json::UnionDesc kRunUnion{"kind", "internally tagged enum Run", kRunVariants, json::variant_ops<Run>(),
                                 kUnsupportedRun, json::IndexTags::BufferedOnly};

}  // namespace

constinit const json::Codec<Run> kRunJson = json::union_codec<Run>(kRunUnion);
constinit const json::Codec<std::vector<Run>> kRunListJson = json::list_of(kRunJson);

json::Result<std::vector<Run>> read_layout_runs(const json::Content& content) {
  return json::read_content(content, kRunListJson);
}

json::Result<Run> read_layout_run(const json::Content& content) { return json::read_content(content, kRunJson); }

json::Result<std::size_t> read_layout_run_kind(const json::Content& tag) {
  return json::union_variant_of(tag, kRunUnion, true);
}

std::size_t match_image_run_field(std::string_view key) { return field_index(kImageRunFields, key); }

void image_run_inline_shape_to_value(json::Object& holder, const OwnedBox<ShapeBlock>& shape) {
  holder.insert_or_assign("inlineShape", shape ? to_json_value(*shape) : json::Value());
}

std::size_t match_run_kind(std::string_view name) { return json::union_variant_named(name, kRunUnion); }

void write_layout_run(json::Emitter& out, const Run& run) { json::write_to(out, run, kRunJson); }

json::Value to_json_value(const Run& run) { return json::write_value(run, kRunJson); }

}  // namespace qo::layout
