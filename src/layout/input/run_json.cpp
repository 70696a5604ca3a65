#include "layout/input/run_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/value.h"
#include "layout/input/held_members.h"
#include "layout/input/layout_codecs.h"
#include "layout/input/run_formatting_json.h"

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

constexpr json::FieldDesc kImageFields[] = {json::flatten<&ImageRun::members>(kHeldMembersJson)};
constexpr json::RecordDesc kImageRecord{"struct ImageRun", kImageFields};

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
constexpr json::VariantDesc kVariants[] = {
    {"text", &kTextRecord, "struct TextRun"},
    {"tab", &kTabRecord, "struct TabRun"},
    {"image", &kImageRecord, "struct ImageRun"},
    {"lineBreak", &kLineBreakRecord, "struct LineBreakRun"},
    {"field", &kFieldRecord, "struct FieldRun"},
    {"unsupported", nullptr, ""},
};
constexpr json::UnionDesc kUnion{"kind", "internally tagged enum Run", kVariants, json::variant_ops<Run>(),
                                 kUnsupportedRun, json::IndexTags::BufferedOnly};

}  // namespace

constinit const json::Codec<Run> kRunJson = json::union_codec<Run>(kUnion);
constinit const json::Codec<std::vector<Run>> kRunListJson = json::list_of(kRunJson);

json::Result<std::vector<Run>> read_layout_runs(const json::Content& content) {
  return json::read_content(content, kRunListJson);
}

json::Result<Run> read_layout_run(const json::Content& content) { return json::read_content(content, kRunJson); }

json::Result<std::size_t> read_layout_run_kind(const json::Content& tag) {
  return json::union_variant_of(tag, kUnion, true);
}

std::size_t match_run_kind(std::string_view name) { return json::union_variant_named(name, kUnion); }

void write_layout_run(json::Emitter& out, const Run& run) { json::write_to(out, run, kRunJson); }

json::Value to_json_value(const Run& run) { return json::write_value(run, kRunJson); }

}  // namespace qo::layout
