#pragma once
// JSON form of the content-control groups of a block, with the writers of the "sdtGroups" entry
// that every block kind uses.
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "layout/input/sdt_group.h"

namespace qo::layout {

extern const json::Codec<SdtGroup> kSdtGroupJson;
extern const json::Codec<std::vector<SdtGroup>> kSdtGroupListJson;

// A JSON array of groups (the caller takes null as no list).
json::Result<std::vector<SdtGroup>> read_sdt_groups(const json::Content& content);

// "id" 0 … "properties" 11, any other key 12.
std::size_t match_sdt_group_field(std::string_view key);

// The whole "sdtGroups" member of the object being written.
void write_sdt_groups(json::Emitter& out, const std::vector<SdtGroup>& groups);
void write_sdt_group(json::Emitter& out, const SdtGroup& group);
// The entry "sdtGroups" of `holder`.
void sdt_groups_to_value(json::Object& holder, const std::vector<SdtGroup>& groups);

}  // namespace qo::layout
