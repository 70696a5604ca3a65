/*
 * Reads a section's column list from either a value tree or a content tree, with the same optional
 * list codec behind both so that they accept the same form. One field table serves the record
 * codec and the key lookup.
 */
#include "model/json/document/section_column_json.h"

#include "common/json/codec_impl.h"
#include "model/json/support/field_match.h"
#include "model/json/support/member_json.h"

namespace qo::model {

namespace {

constexpr auto kSectionColumnOptionalF64 = json::optional_of(json::kF64);

constexpr json::FieldDesc kSectionColumnFields[] = {
    optional_field<&Column::width>("width", kSectionColumnOptionalF64),
    optional_field<&Column::space>("space", kSectionColumnOptionalF64),
};
constexpr json::RecordDesc kSectionColumnRecord{"struct Column", kSectionColumnFields};

}  // namespace

constinit const json::Codec<Column> kColumnJson = json::record_codec<Column>(kSectionColumnRecord);

namespace {

constexpr auto kColumnList = json::list_of(kColumnJson);
constexpr auto kOptionalColumnList = json::optional_of(kColumnList);

}  // namespace

json::Result<std::optional<std::vector<Column>>> read_column_list_from_value(const json::Value& value) {
  return json::read_value(value, kOptionalColumnList);
}

json::Result<std::optional<std::vector<Column>>> read_column_list_from_content(const json::Content& content) {
  return json::read_content(content, kOptionalColumnList);
}

// Searches the table the codec uses, so the index follows its order: "width" is 0 and "space" is
// 1, and reordering the fields changes what callers get.
std::size_t match_column_field(std::string_view key) { return field_index(kSectionColumnFields, key); }

}  // namespace qo::model
