/*
 * Describes a horizontal rule as a table of keys bound to struct members, and builds from it the
 * record codec and the list codec. Reading takes a buffered array through the list codec, while
 * writing emits one rule at a time through the record codec, so both directions share one table.
 */
#include "layout/input/horizontal_rule_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/input/layout_codecs.h"

namespace qo::layout {

namespace {

// The widths are optional when read but always written, as null when absent.
constexpr json::FieldDesc kRuleFields[] = {
    json::field<&HorizontalRule::width>("width", kOptionalF64, json::Presence::Optional),
    json::field<&HorizontalRule::width_percent>("widthPercent", kOptionalF64, json::Presence::Optional),
    json::field<&HorizontalRule::height>("height", json::kF64),
    json::field<&HorizontalRule::alignment>("alignment", json::kString),
    json::field<&HorizontalRule::no_shade>("noShade", json::kBool),
    json::field<&HorizontalRule::color>("color", json::kString),
    json::field<&HorizontalRule::pm_start>("pmStart", json::kF64),
    json::field<&HorizontalRule::pm_end>("pmEnd", json::kF64),
};
// The rows carry no omit-on-write setting, which is why an absent width still appears as null.
constexpr json::RecordDesc kRuleRecord{"struct HorizontalRule", kRuleFields};

}  // namespace

// constinit guarantees initialization before any dynamic initializer runs, so codecs in other
// source files can refer to this one regardless of link order.
constinit const json::Codec<HorizontalRule> kHorizontalRuleJson = json::record_codec<HorizontalRule>(kRuleRecord);
constinit const json::Codec<std::vector<HorizontalRule>> kHorizontalRuleListJson =
    json::list_of(kHorizontalRuleJson);

json::Result<std::vector<HorizontalRule>> read_horizontal_rules(const json::Content& content) {
  return json::read_content(content, kHorizontalRuleListJson);
}

void write_horizontal_rule(json::Emitter& out, const HorizontalRule& rule) {
  json::write_to(out, rule, kHorizontalRuleJson);
}

}  // namespace qo::layout
