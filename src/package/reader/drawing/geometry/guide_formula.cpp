// The formulas of DrawingML guides. Angles are in 60000ths of a degree.
#include <cmath>

#include "package/reader/drawing/geometry/guide_program.h"

namespace qo::reader {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kGuideFormulaRadiansPerDegree = 0.017453292519943295;
// Same bound as guide_literal applies to numbers written in a formula.
constexpr double kGuideMagnitude = 1000000000.0;

double angle_radians(double value) { return value / 60000.0 * kGuideFormulaRadiansPerDegree; }

// Gives none for a zero divisor or the root of a negative number, which leaves the guide without a
// value.
std::optional<double> raw_result(GuideOperator op, double x, double y, double z) {
  switch (op) {
    case GuideOperator::MulDiv:
      if (z == 0.0) return std::nullopt;
      return x * y / z;
    case GuideOperator::AddSub: return (x + y) - z;
    case GuideOperator::AddDiv:
      if (z == 0.0) return std::nullopt;
      return (x + y) / z;
    // Only a value above 0 picks y; zero picks z just as negatives do.
    case GuideOperator::IfElse: return x > 0.0 ? y : z;
    case GuideOperator::Abs: return std::fabs(x);
    // The first operand is the horizontal one: operands 1 and 1 give 45 degrees, which is 2700000.
    case GuideOperator::At2: return std::atan2(y, x) * 180.0 * 60000.0 / kPi;
    // Cosine of the angle of the vector (y, z): operands 10, 3, 4 give 10 * 0.6 = 6, and Sat2
    // gives 8.
    case GuideOperator::Cat2: return x * std::cos(std::atan2(z, y));
    case GuideOperator::Cos: return x * std::cos(angle_radians(y));
    case GuideOperator::Max: return x > y ? x : y;
    case GuideOperator::Min: return x < y ? x : y;
    // The length of a three-part vector, not a remainder: 3, 4, 0 gives 5.
    case GuideOperator::Mod: return std::sqrt((x * x + y * y) + z * z);
    // Raises y to at least x, then caps it at z: 0, 150, 100 gives 100. If x exceeds z, z wins.
    case GuideOperator::Pin: {
      const double raised = x > y ? x : y;
      return raised < z ? raised : z;
    }
    case GuideOperator::Sat2: return x * std::sin(std::atan2(z, y));
    case GuideOperator::Sin: return x * std::sin(angle_radians(y));
    case GuideOperator::Sqrt:
      if (x < 0.0) return std::nullopt;
      return std::sqrt(x);
    case GuideOperator::Tan: return x * std::tan(angle_radians(y));
    case GuideOperator::Val: return x;
    case GuideOperator::Unknown: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// Missing operands count as 0 and those after the third are ignored, so a MulDiv with only two
// operands divides by 0 and fails.
std::optional<double> apply_guide_operator(GuideOperator op, std::span<const double> operands) {
  const double x = operands.size() > 0 ? operands[0] : 0.0;
  const double y = operands.size() > 1 ? operands[1] : 0.0;
  const double z = operands.size() > 2 ? operands[2] : 0.0;
  const std::optional<double> result = raw_result(op, x, y, z);
  if (!result || !std::isfinite(*result) || std::fabs(*result) > kGuideMagnitude) return std::nullopt;
  return result;
}

}  // namespace qo::reader
