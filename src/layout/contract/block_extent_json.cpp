/*
 * Describes how block measures are read from and written to JSON. Field tables make up records,
 * the records and their kind strings make up one union, and the exported codec puts a check for an
 * object in front of that union. The description is recursive: the cells of a table hold block
 * measures again, so the cell fields refer to the exported list codec, which is defined further
 * down. The functions at the end run these codecs over a whole text or one measure, or add a
 * single entry to an object being built.
 */
#include "layout/contract/block_extent_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/input.h"
#include "common/json/value.h"
#include "layout/contract/typeset_row_json.h"
#include "layout/input/layout_codecs.h"

namespace qo::layout {

namespace {

constexpr json::FieldDesc kImageExtentFields[] = {
    json::field<&ImageExtent::width>("width", json::kF64),
    json::field<&ImageExtent::height>("height", json::kF64),
};
constexpr json::RecordDesc kImageExtentRecord{"struct ImageExtent", kImageExtentFields};

constexpr json::FieldDesc kChartExtentFields[] = {
    json::field<&ChartExtent::width>("width", json::kF64),
    json::field<&ChartExtent::height>("height", json::kF64),
};
constexpr json::RecordDesc kChartExtentRecord{"struct ChartExtent", kChartExtentFields};

constexpr auto kOptionalInnerMeasures = json::optional_of(kParagraphExtentListJson);
// A shape may come without inner measures, so its list has an optional codec; the text box below
// uses the same key with the plain list codec.
constexpr json::FieldDesc kShapeExtentFields[] = {
    json::field<&ShapeExtent::width>("width", json::kF64),
    json::field<&ShapeExtent::height>("height", json::kF64),
    optional_field<&ShapeExtent::inner_measures>("innerMeasures", kOptionalInnerMeasures),
};
constexpr json::RecordDesc kShapeExtentRecord{"struct ShapeExtent", kShapeExtentFields};

constexpr json::FieldDesc kTextBoxExtentFields[] = {
    json::field<&TextBoxExtent::width>("width", json::kF64),
    json::field<&TextBoxExtent::height>("height", json::kF64),
    json::field<&TextBoxExtent::inner_measures>("innerMeasures", kParagraphExtentListJson),
};
constexpr json::RecordDesc kTextBoxExtentRecord{"struct TextBoxExtent", kTextBoxExtentFields};

constexpr auto kExtentOptionalF64 = kOptionalF64;
// kBlockExtentListJson is only declared at this point. Referring to it is enough for a constant
// table, and this is what lets a cell hold a table that holds cells in turn.
constexpr json::FieldDesc kCellExtentFields[] = {
    json::field<&TableCellExtent::blocks>("blocks", kBlockExtentListJson),
    json::field<&TableCellExtent::width>("width", json::kF64),
    json::field<&TableCellExtent::height>("height", json::kF64),
    optional_field<&TableCellExtent::col_span>("colSpan", kExtentOptionalF64),
    optional_field<&TableCellExtent::row_span>("rowSpan", kExtentOptionalF64),
};
constexpr json::RecordDesc kCellExtentRecord{"struct TableCellExtent", kCellExtentFields};
constexpr auto kCellExtentCodec = json::record_codec<TableCellExtent>(kCellExtentRecord);
constexpr auto kCellExtentList = json::list_of(kCellExtentCodec);

constexpr json::FieldDesc kRowExtentFields[] = {
    json::field<&TableRowExtent::cells>("cells", kCellExtentList),
    json::field<&TableRowExtent::height>("height", json::kF64),
};
constexpr json::RecordDesc kRowExtentRecord{"struct TableRowExtent", kRowExtentFields};
constexpr auto kRowExtentCodec = json::record_codec<TableRowExtent>(kRowExtentRecord);
constexpr auto kRowExtentList = json::list_of(kRowExtentCodec);

// Used both by the table record and by table_extent_column_widths_to_value, so the widths have the
// same form either way.
constexpr auto kColumnWidths = json::list_of(json::kF64);
constexpr json::FieldDesc kTableExtentFields[] = {
    json::field<&TableExtent::rows>("rows", kRowExtentList),
    json::field<&TableExtent::column_widths>("columnWidths", kColumnWidths),
    json::field<&TableExtent::total_width>("totalWidth", json::kF64),
    json::field<&TableExtent::total_height>("totalHeight", json::kF64),
};
constexpr json::RecordDesc kTableExtentRecord{"struct TableExtent", kTableExtentFields};

// Counted from 0, this is the place of "unsupported" in the table below and of UnsupportedExtent
// in the BlockExtent variant. A kind added before it in both moves it, and the number must follow.
constexpr std::size_t kUnsupportedExtentIndex = 9;
// The rows stand in the order of the alternatives of BlockExtent; keep the two in step. The last
// four have no record because their structs have no members to fill.
constexpr json::VariantDesc kBlockExtentVariants[] = {
    {"paragraph", &kParagraphExtentRecord, "struct ParagraphExtent"},
    {"image", &kImageExtentRecord, "struct ImageExtent"},
    {"shape", &kShapeExtentRecord, "struct ShapeExtent"},
    {"chart", &kChartExtentRecord, "struct ChartExtent"},
    {"table", &kTableExtentRecord, "struct TableExtent"},
    {"textBox", &kTextBoxExtentRecord, "struct TextBoxExtent"},
    {"sectionBreak", nullptr, ""},
    {"pageBreak", nullptr, ""},
    {"columnBreak", nullptr, ""},
    {"unsupported", nullptr, ""},
};
// A kind string found in no row selects the fallback index, so {"kind":"foo"} reads as
// UnsupportedExtent instead of failing. IndexTags::Never keeps a numeric kind from choosing a row
// by position.
constexpr json::UnionDesc kBlockExtentUnion{"kind", "internally tagged enum BlockExtent", kBlockExtentVariants,
                                            json::variant_ops<BlockExtent>(), kUnsupportedExtentIndex,
                                            json::IndexTags::Never};
constexpr auto kBlockExtentUnionCodec = json::union_codec<BlockExtent>(kBlockExtentUnion);

// A measure has no array form: anything but an object is refused before the union sees it.
json::Status read_extent_object(const json::TypeCodec& self, json::Input& in, void* dst) {
  auto kind = in.peek();
  if (!kind) return std::unexpected(kind.error());
  if (*kind != json::Kind::Object) return std::unexpected(in.refuse(self.expecting));
  return kBlockExtentUnionCodec.read(kBlockExtentUnionCodec, in, dst);
}

}  // namespace

// Only reading differs from the plain union codec; the writing functions are taken over from it
// unchanged.
constinit const json::Codec<BlockExtent> kBlockExtentJson{json::TypeCodec{
    "internally tagged enum BlockExtent", &read_extent_object, kBlockExtentUnionCodec.write,
    kBlockExtentUnionCodec.to_value, nullptr, kBlockExtentUnionCodec.write_members,
    kBlockExtentUnionCodec.members_to_value, &kBlockExtentUnion}};
constinit const json::Codec<std::vector<BlockExtent>> kBlockExtentListJson = json::list_of(kBlockExtentJson);

// Defaulted here and not in the struct, because comparing the blocks needs a complete TableExtent,
// which is still incomplete where TableCellExtent is defined.
bool TableCellExtent::operator==(const TableCellExtent&) const = default;

json::Result<BlockExtent> read_block_extent(std::string_view text) { return json::read_text(text, kBlockExtentJson); }

json::Value block_extent_to_value(const BlockExtent& extent) { return json::write_value(extent, kBlockExtentJson); }

// An entry already in the holder under this key is replaced.
void text_box_inner_measures_to_value(json::Object& holder, std::span<const ParagraphExtent> measures) {
  holder.insert_or_assign("innerMeasures", paragraph_extent_to_value(measures));
}

// The codec works on a vector, so the span is copied into a temporary one first.
void table_extent_column_widths_to_value(json::Object& holder, std::span<const double> widths) {
  holder.insert_or_assign("columnWidths",
                          json::write_value(std::vector<double>(widths.begin(), widths.end()), kColumnWidths));
}

}  // namespace qo::layout
