/*
 * Maps section, page and column breaks to and from JSON. Section breaks have their own field
 * table, while the other two kinds instantiate one table template. Each table feeds a record, each
 * record a codec, and the read functions only pass content to the matching codec.
 */
#include "layout/input/break_blocks_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/input/block_id_json.h"
#include "layout/input/layout_codecs.h"
#include "layout/input/page_geometry_json.h"
#include "layout/input/sdt_group_json.h"

namespace qo::layout {

namespace {

// Two codecs for the same list, because the structs hold it differently: page and column breaks in
// a std::optional, section breaks in an OwnedBox. The codec in a row has to suit the member's
// type.
constexpr auto kBreakSdtGroups = json::optional_of(kSdtGroupListJson);
constexpr auto kBoxedBreakSdtGroups = json::boxed_optional_of(kSdtGroupListJson);
constexpr auto kBreakBlockType = json::optional_of(kSectionBreakTypeJson);
constexpr auto kBoxedBreakBlockSize = json::boxed_optional_of(kSizeJson);
constexpr auto kBoxedBreakBlockMargins = json::boxed_optional_of(kPageMarginsJson);
constexpr auto kBoxedColumns = json::boxed_optional_of(kColumnLayoutJson);

using S = SectionBreakBlock;
// Only the id is required. A section break without any page geometry is therefore valid input, and
// its unset members stay distinguishable from given ones.
constexpr json::FieldDesc kSectionFields[] = {
    optional_field<&S::sdt_groups>("sdtGroups", kBoxedBreakSdtGroups),
    json::field<&S::id>("id", kBlockIdJson),
    optional_field<&S::type>("type", kBreakBlockType),
    optional_field<&S::page_size>("pageSize", kBoxedBreakBlockSize),
    optional_field<&S::orientation>("orientation", kBoxedString),
    optional_field<&S::margins>("margins", kBoxedBreakBlockMargins),
    optional_field<&S::columns>("columns", kBoxedColumns),
};

// Page and column breaks share their keys but not their names.
template <class Block>
constexpr json::FieldDesc kPlainBreakFields[] = {
    optional_field<&Block::sdt_groups>("sdtGroups", kBreakSdtGroups),
    json::field<&Block::id>("id", kBlockIdJson),
    optional_field<&Block::pm_start>("pmStart", kOptionalF64),
    optional_field<&Block::pm_end>("pmEnd", kOptionalF64),
};

}  // namespace

// The records sit outside the unnamed namespace because the header declares them extern. That
// declaration also gives these constants external linkage, which a namespace-scope constexpr would
// otherwise not have.
constexpr json::RecordDesc kSectionBreakBlockRecord{"struct SectionBreakBlock", kSectionFields};
// Each record needs its own instance of the template, since a row points to a member of one
// particular struct. A row added to the template must name a member that both structs have.
constexpr json::RecordDesc kPageBreakBlockRecord{"struct PageBreakBlock", kPlainBreakFields<PageBreakBlock>};
constexpr json::RecordDesc kColumnBreakBlockRecord{"struct ColumnBreakBlock",
                                                         kPlainBreakFields<ColumnBreakBlock>};

constinit const json::Codec<SectionBreakBlock> kSectionBreakBlockJson =
    json::record_codec<SectionBreakBlock>(kSectionBreakBlockRecord);
constinit const json::Codec<PageBreakBlock> kPageBreakBlockJson =
    json::record_codec<PageBreakBlock>(kPageBreakBlockRecord);
constinit const json::Codec<ColumnBreakBlock> kColumnBreakBlockJson =
    json::record_codec<ColumnBreakBlock>(kColumnBreakBlockRecord);

// Content may also be an array of all values, which has no keys to go by, so reordering the table
// rows would change the meaning of such input.
json::Result<SectionBreakBlock> read_section_break_block(const json::Content& content) {
  return json::read_content(content, kSectionBreakBlockJson);
}
json::Result<PageBreakBlock> read_page_break_block(const json::Content& content) {
  return json::read_content(content, kPageBreakBlockJson);
}
json::Result<ColumnBreakBlock> read_column_break_block(const json::Content& content) {
  return json::read_content(content, kColumnBreakBlockJson);
}

}  // namespace qo::layout
