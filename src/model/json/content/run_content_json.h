#pragma once
// JSON form of run content: an object whose "type" names one of twenty kinds, beside the kind's
// fields; and of the records run items carry (horizontal rules, form-field data).
#include <string>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/run_content.h"

namespace qo::model {

extern const json::Codec<HorizontalRule> kHorizontalRuleJson;
extern const json::Codec<FieldFormData> kFieldFormDataJson;
extern const json::Codec<RunContent> kRunContentJson;
extern const json::Codec<RunContentList> kRunContentListJson;

std::string write_run_content_json(const RunContent& item);

}  // namespace qo::model
