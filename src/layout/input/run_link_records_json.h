#pragma once
// JSON form of a run's underline and hyperlink.
#include <cstddef>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "layout/input/run_link_records.h"

namespace qo::layout {

extern const json::Codec<UnderlineSpec> kUnderlineSpecJson;
extern const json::Codec<HyperlinkInfo> kHyperlinkInfoJson;

// A boolean, else an object with "style" and "color"; anything else, or anything wrong inside
// the object, is "data did not match any variant of untagged enum UnderlineSpec".
json::Result<UnderlineSpec> read_underline_spec(const json::Content& content);
// An object, or an array of three to six values.
json::Result<HyperlinkInfo> read_hyperlink_info(const json::Content& content);

// "href" 0 … "docLocation" 5, any other key 6.
std::size_t match_hyperlink_info_field(std::string_view key);

// The member "hyperlink" of the object being written; the entry "hyperlink" of `holder`.
void write_hyperlink_info(json::Emitter& out, const HyperlinkInfo& link);
void hyperlink_info_to_value(json::Object& holder, const HyperlinkInfo& link);

}  // namespace qo::layout
