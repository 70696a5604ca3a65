#pragma once
// JSON form of headers and footers and of their entry lists ([relationship id, record] pairs).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/codec.h"
#include "model/header_footer.h"

namespace qo::model {

extern const json::Codec<HeaderFooter> kHeaderFooterJson;
extern const json::Codec<HeaderFooterEntry> kHeaderFooterEntryJson;

json::Value header_footer_to_json_value(const HeaderFooter& record);
json::Result<HeaderFooter> header_footer_from_json_value(const json::Value& value);
void write_header_footer_json(const HeaderFooter& record, std::string& out);

// Adds `name` to `object`: null for an absent list, else the array of pairs.
void header_footer_entries_to_value(json::Object& object, std::string_view name,
                                    const std::optional<std::vector<HeaderFooterEntry>>& entries);
// Appends "name": followed by null or the array of pairs.
void write_header_footer_entries_json(std::string_view name,
                                      const std::optional<std::vector<HeaderFooterEntry>>& entries,
                                      std::string& out);

}  // namespace qo::model
