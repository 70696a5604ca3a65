#pragma once
// JSON form of the layout options: read from JSON text, written as a value tree in which every
// absent option is null, except the page-number restarts, which are left out.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "common/json/value.h"
#include "layout/contract/layout_options.h"

namespace qo::layout {

extern const json::Codec<LayoutOptions> kLayoutOptionsJson;

// From a whole JSON text: an object, or an array of the values in order of which any trailing
// ones may be left off.
json::Result<LayoutOptions> read_layout_options(std::string_view text);
// The lists of the options from a whole JSON text; null gives no list.
json::Result<std::optional<std::vector<std::optional<SectionPageRestart>>>> read_section_page_restarts(
    std::string_view text);
json::Result<std::optional<std::vector<SectionLayoutContract>>> read_section_layout_contracts(std::string_view text);

json::Value layout_options_to_value(const LayoutOptions& options);
// Entries of the options' object; an absent map or list is written as null.
void footnote_reserved_heights_to_value(json::Object& holder,
                                        const std::optional<std::map<std::string, double, std::less<>>>& heights);
void section_page_restarts_to_value(json::Object& holder,
                                    const std::optional<std::vector<std::optional<SectionPageRestart>>>& restarts);
void section_layout_contracts_to_value(json::Object& holder,
                                       const std::optional<std::vector<SectionLayoutContract>>& sections);

}  // namespace qo::layout
