/*
 * Describes tracked changes to table, row and cell formatting, and structural changes to rows and
 * cells, as JSON records. The three formatting changes share one template that builds their field
 * tables, and each differs only in the formatting codec passed in. Record codecs are built on
 * those tables and list codecs on the records. The functions at the end read a cell's change list,
 * match structural keys and put a structural change into an object or emitter.
 */
#include "model/json/tables/table_property_change_json.h"

#include <array>

#include "common/json/codec_impl.h"
#include "model/json/support/field_match.h"
#include "model/json/support/member_json.h"
#include "model/json/support/optional_member_json.h"
#include "model/property_change_match.h"
#include "model/json/formatting/revision_info_json.h"
#include "model/json/tables/row_cell_formatting_json.h"
#include "model/json/tables/table_formatting_json.h"

namespace qo::model {

namespace {

// The four keys every property change shares, in the positions the shared matcher gives them;
// only the formatting record differs. `type` is free text, not a one-value tag.
template <class Change>
constexpr std::array<json::FieldDesc, 4> property_change_fields(
    const json::Codec<decltype(Change::previous_formatting)>& formatting) {
  // Slots are filled by the shared position constants, so the order of the assignments below does
  // not matter. The constants must cover 0 to 3 without repeats: a repeated one would leave a slot
  // empty, and one past 3 would stop the build, as the function runs at compile time.
  std::array<json::FieldDesc, 4> fields{};
  fields[kPropertyChangeType] = json::field<&Change::type>("type", json::kString);
  fields[kPropertyChangeInfo] = json::field<&Change::info>("info", kTrackedChangeInfoJson);
  fields[kPropertyChangePreviousFormatting] =
      optional_field<&Change::previous_formatting>("previousFormatting", formatting);
  // Uses the codec chosen from the type of previous_formatting, so both formatting members of a
  // change must have the same type.
  fields[kPropertyChangeCurrentFormatting] =
      optional_field<&Change::current_formatting>("currentFormatting", formatting);
  return fields;
}

// A change holds its formatting in std::optional, whereas a table holds its own in an
// OwnedOptional, hence separate wrappers around the same record codec.
constexpr auto kTableFormatting = json::optional_of(kTableFormattingJson);
constexpr auto kRowFormatting = json::optional_of(kTableRowFormattingJson);
constexpr auto kCellFormatting = json::optional_of(kTableCellFormattingJson);

constexpr auto kTablePropertyChangeTableFields = property_change_fields<TablePropertyChange>(kTableFormatting);
constexpr auto kTablePropertyChangeRowFields = property_change_fields<TableRowPropertyChange>(kRowFormatting);
constexpr auto kTablePropertyChangeCellFields = property_change_fields<TableCellPropertyChange>(kCellFormatting);

// The name in each record differs although the keys are the same, so the three kinds of change
// stay distinguishable by descriptor.
constexpr json::RecordDesc kTablePropertyChangeTableRecord{"struct TablePropertyChange", kTablePropertyChangeTableFields};
constexpr json::RecordDesc kTablePropertyChangeRowRecord{"struct TableRowPropertyChange", kTablePropertyChangeRowFields};
constexpr json::RecordDesc kTablePropertyChangeCellRecord{"struct TableCellPropertyChange", kTablePropertyChangeCellFields};

using StructuralChange = TableStructuralChangeInfo;
constexpr auto kTablePropertyChangeText = json::optional_of(json::kString);
// This table is written out by hand since its last two keys are merge values, not formatting
// records. Its order must agree with the positions promised for
// match_table_structural_change_field_bytes.
constexpr json::FieldDesc kStructuralFields[] = {
    json::field<&StructuralChange::type>("type", json::kString),
    json::field<&StructuralChange::info>("info", kTrackedChangeInfoJson),
    optional_field<&StructuralChange::v_merge>("vMerge", kTablePropertyChangeText),
    optional_field<&StructuralChange::v_merge_orig>("vMergeOrig", kTablePropertyChangeText),
};
constexpr json::RecordDesc kStructuralRecord{"struct TableStructuralChangeInfo", kStructuralFields};

}  // namespace

constinit const json::Codec<TablePropertyChange> kTablePropertyChangeJson =
    json::record_codec<TablePropertyChange>(kTablePropertyChangeTableRecord);
constinit const json::Codec<TableRowPropertyChange> kTableRowPropertyChangeJson =
    json::record_codec<TableRowPropertyChange>(kTablePropertyChangeRowRecord);
constinit const json::Codec<TableCellPropertyChange> kTableCellPropertyChangeJson =
    json::record_codec<TableCellPropertyChange>(kTablePropertyChangeCellRecord);
// The lists are not optional themselves; a holder that allows an absent list has to deal with null
// before using them.
constinit const json::Codec<std::vector<TablePropertyChange>> kTablePropertyChangesJson =
    json::list_of(kTablePropertyChangeJson);
constinit const json::Codec<std::vector<TableRowPropertyChange>> kTableRowPropertyChangesJson =
    json::list_of(kTableRowPropertyChangeJson);
constinit const json::Codec<std::vector<TableCellPropertyChange>> kTableCellPropertyChangesJson =
    json::list_of(kTableCellPropertyChangeJson);
constinit const json::Codec<TableStructuralChangeInfo> kTableStructuralChangeInfoJson =
    json::record_codec<TableStructuralChangeInfo>(kStructuralRecord);

json::Result<std::vector<TableCellPropertyChange>> read_table_cell_property_changes_from_content(
    const json::Content& content) {
  return json::read_content(content, kTableCellPropertyChangesJson);
}

std::size_t match_table_structural_change_field_bytes(std::string_view key) {
  return field_index(kStructuralFields, key);
}

// The key is fixed here and in the emitter version below, and both use the same codec; change them
// together or the object form and the written text will disagree.
void table_structural_change_info_to_value(json::Object& holder,
                                           const std::optional<TableStructuralChangeInfo>& change) {
  insert_optional_member(holder, "structuralChange", change, kTableStructuralChangeInfoJson);
}
void write_table_structural_change_info_json(json::Emitter& out,
                                             const std::optional<TableStructuralChangeInfo>& change) {
  write_optional_member(out, "structuralChange", change, kTableStructuralChangeInfoJson);
}

}  // namespace qo::model
