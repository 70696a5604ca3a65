#pragma once
// JSON form of horizontal rules. Both writers always write all eight keys, the two widths as
// null when absent.
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/input/horizontal_rule.h"

namespace qo::layout {

extern const json::Codec<HorizontalRule> kHorizontalRuleJson;
extern const json::Codec<std::vector<HorizontalRule>> kHorizontalRuleListJson;

// A JSON array of rules; null and every other kind fail expecting "a sequence".
json::Result<std::vector<HorizontalRule>> read_horizontal_rules(const json::Content& content);

void write_horizontal_rule(json::Emitter& out, const HorizontalRule& rule);

}  // namespace qo::layout
