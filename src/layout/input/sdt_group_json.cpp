/*
 * Reads and writes content-control groups, singly or as a list, through one field table. The list
 * codec is built on the group codec, so a group has the same form alone and in a list. Two of the
 * writers produce the whole "sdtGroups" entry, and write_sdt_group produces just the bare value.
 */
#include "layout/input/sdt_group_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/value.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"

namespace qo::layout {

namespace {

// Row order gives the index from match_sdt_group_field, so "id" is 0 and "properties" 11. The last
// two rows take JSON values of whatever shape and keep them as they are.
constexpr json::FieldDesc kSdtGroupFields[] = {
    json::field<&SdtGroup::id>("id", json::kString),
    json::field<&SdtGroup::sdt_type>("sdtType", json::kString),
    optional_field<&SdtGroup::tag>("tag", kOptionalString),
    optional_field<&SdtGroup::alias>("alias", kOptionalString),
    optional_field<&SdtGroup::lock>("lock", kOptionalString),
    optional_field<&SdtGroup::checked>("checked", kOptionalBool),
    optional_field<&SdtGroup::bound>("bound", kOptionalBool),
    optional_field<&SdtGroup::repeating_item>("repeatingItem", kOptionalBool),
    optional_field<&SdtGroup::control_id>("controlId", kOptionalI64),
    optional_field<&SdtGroup::pos>("pos", kOptionalI64),
    optional_field<&SdtGroup::control_state>("controlState", kOptionalValue),
    optional_field<&SdtGroup::properties>("properties", kOptionalValue),
};
constexpr json::RecordDesc kSdtGroupRecord{"struct SdtGroup", kSdtGroupFields};

}  // namespace

constinit const json::Codec<SdtGroup> kSdtGroupJson = json::record_codec<SdtGroup>(kSdtGroupRecord);
constinit const json::Codec<std::vector<SdtGroup>> kSdtGroupListJson = json::list_of(kSdtGroupJson);

json::Result<std::vector<SdtGroup>> read_sdt_groups(const json::Content& content) {
  return json::read_content(content, kSdtGroupListJson);
}

std::size_t match_sdt_group_field(std::string_view key) { return field_index(kSdtGroupFields, key); }

// The key is written before the list and without a look at its size, so an empty vector still
// gives the member. A caller that wants it left out must not call this.
void write_sdt_groups(json::Emitter& out, const std::vector<SdtGroup>& groups) {
  out.key("sdtGroups");
  json::write_to(out, groups, kSdtGroupListJson);
}

void write_sdt_group(json::Emitter& out, const SdtGroup& group) { json::write_to(out, group, kSdtGroupJson); }

// Replaces an entry "sdtGroups" that `holder` already has.
void sdt_groups_to_value(json::Object& holder, const std::vector<SdtGroup>& groups) {
  holder.insert_or_assign("sdtGroups", json::write_value(groups, kSdtGroupListJson));
}

}  // namespace qo::layout
