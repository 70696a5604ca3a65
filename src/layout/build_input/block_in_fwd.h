#pragma once
// The block and measure unions by name only: table cells hold blocks and measures of any kind,
// so the records that nest refer to the unions before their alternatives are complete. Include
// "layout/build_input/block_in.h" or "layout/build_input/measure_in.h" to use them.
#include <variant>

namespace qo::build_input {

struct ParagraphBlockIn;
struct TableBlockIn;
struct ImageBlockIn;
struct TextBoxBlockIn;
struct ShapeBlockIn;
struct ChartBlockIn;

// A block or measure of a kind the builder does not paint (breaks among them).
struct UnsupportedBlockIn {};
struct UnsupportedMeasureIn {};

using BlockIn =
    std::variant<ParagraphBlockIn, TableBlockIn, ImageBlockIn, TextBoxBlockIn, ShapeBlockIn, ChartBlockIn, UnsupportedBlockIn>;

struct ParagraphExtentIn;
struct TableExtentIn;
struct ImageExtentIn;
struct TextBoxExtentIn;
struct BoxExtentIn;

// "shape" and "chart" are two alternatives holding the same record.
using MeasureIn = std::variant<ParagraphExtentIn, TableExtentIn, ImageExtentIn, TextBoxExtentIn, BoxExtentIn,
                               BoxExtentIn, UnsupportedMeasureIn>;
inline constexpr std::size_t kShapeMeasure = 4;
inline constexpr std::size_t kChartMeasure = 5;

}  // namespace qo::build_input
