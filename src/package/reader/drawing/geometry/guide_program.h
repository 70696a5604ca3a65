#pragma once
// The compiled form of a geometry's guide lists: names mapped to dense slots, formulas parsed
// once, and for each slot the guides that read it. Evaluation re-tries a pending guide only after
// one of the names it reads was written, which gives the same values as re-trying every pending
// guide on every pass, in time linear in the guides and their operands.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xml/xml_node.h"

namespace qo::reader {

// Guides read per list; later `gd` children are ignored.
inline constexpr std::size_t kMaxGuidesPerList = 512;

enum class GuideOperator {
  MulDiv, AddSub, AddDiv, IfElse, Abs, At2, Cat2, Cos, Max, Min, Mod, Pin, Sat2, Sin, Sqrt, Tan, Val,
  Unknown
};

// Slots of the built-in names that a path's own size replaces.
inline constexpr int kSlotR = 2;
inline constexpr int kSlotB = 3;
inline constexpr int kSlotW = 4;
inline constexpr int kSlotH = 5;
inline constexpr int kSlotHc = 6;
inline constexpr int kSlotVc = 7;
inline constexpr int kBuiltinGuideCount = 61;

// The built-in names in slot order.
const std::array<std::string, kBuiltinGuideCount>& builtin_guide_names();
// Their values for a box of the given size, in slot order.
std::array<double, kBuiltinGuideCount> builtin_guide_values(double width, double height);

class GuideSlots {
 public:
  GuideSlots();  // the built-in names take the first slots
  int intern(std::string_view name);
  std::optional<int> find(std::string_view name) const;
  std::size_t size() const { return names_.size(); }
  const std::string& name(int slot) const { return names_[static_cast<std::size_t>(slot)]; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> index_;
  std::vector<std::string> names_;
};

struct SlotValues {
  std::vector<double> values;
  std::vector<char> present;

  void reset(std::size_t slot_count);
  void set(int slot, double value);
  std::optional<double> get(int slot) const;
};

// A literal operand has slot -1.
struct GuideOperand {
  double literal = 0.0;
  int slot = -1;
};

struct CompiledGuide {
  int target = -1;  // slot of its name; -1 when it can never be written
  GuideOperator op = GuideOperator::Unknown;
  std::vector<GuideOperand> operands;
};

struct CompiledGuideList {
  std::vector<CompiledGuide> guides;
  std::vector<std::vector<int>> readers;  // per slot: the guides whose operands name it
};

// A usable literal (finite, at most 1e9 in magnitude; blank text is 0), else none: the text is
// then a name.
std::optional<double> guide_literal(std::string_view text);

// Parses the first list named `list_name` among the children, interning its names.
CompiledGuideList compile_guide_list(std::span<const xml::XmlNode> children, std::string_view list_name,
                                     GuideSlots& slots);
// Fills the reverse index once every list sharing the slots has been compiled.
void index_guide_readers(CompiledGuideList& list, std::size_t slot_count);
// Runs the list's passes over the values; `written` (sized like the values) marks written slots.
void run_guide_list(const CompiledGuideList& list, SlotValues& values, std::vector<char>* written = nullptr);

// The value of one formula over resolved operands, or none when the guide fails.
std::optional<double> apply_guide_operator(GuideOperator op, std::span<const double> operands);

}  // namespace qo::reader
