#pragma once
// List marker text of a numbered paragraph: the running counters of one story's lists, the
// numbering definitions that give their start values and restart rules, and the level text with
// its %1..%9 placeholders written in each level's number format.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "edit/crdt/any.h"
#include "model/numbering.h"

namespace qo::reader {
class NumberingLookup;
}

namespace qo::edit {

inline constexpr std::size_t kListLevels = 9;
using ListCounters = std::array<std::int64_t, kListLevels>;

struct ListLevelRecord {
  std::int64_t start = 1;
  std::optional<double> restart_level;
};

struct ResolvedList {
  std::string counter_key;
  std::array<ListLevelRecord, kListLevels> levels;
};

// The running numbering of one story.
class ListCounterState {
 public:
  ListCounterState();
  explicit ListCounterState(std::shared_ptr<const model::NumberingDefinitions> numbering);
  ListCounterState(ListCounterState&&) noexcept;
  ListCounterState& operator=(ListCounterState&&) noexcept;
  ~ListCounterState();

  std::map<std::string, ListCounters, std::less<>> counters;
  std::set<std::string, std::less<>> started;  // "{numId}:{level}" whose start override was applied

  bool has_numbering() const { return numbering_ != nullptr; }
  // The list of `num_id`, resolved once per state.
  const std::optional<ResolvedList>& resolve(double num_id);

 private:
  std::shared_ptr<const model::NumberingDefinitions> numbering_;
  std::unique_ptr<reader::NumberingLookup> lookup_;
  std::map<double, std::optional<ResolvedList>> resolved_;
};

// A format that cannot write the number (roman numerals above 3999).
struct ListMarkerRefusal {
  std::string format;
  std::int64_t value = 0;
  friend bool operator==(const ListMarkerRefusal&, const ListMarkerRefusal&) = default;
};

// No marker, a marker text, or a refusal.
using ListMarker = std::variant<std::monostate, std::string, ListMarkerRefusal>;

ListMarker render_list_marker(const crdt::AnyMap& attributes, ListCounterState& state);

std::optional<ResolvedList> resolve_list_definition(const reader::NumberingLookup& numbering,
                                                    double num_id);
std::optional<ResolvedList> resolve_list_definition(const model::NumberingDefinitions& numbering,
                                                    double num_id);

void restart_deeper_levels(ListCounters& counters,
                           const std::array<ListLevelRecord, kListLevels>& levels, std::size_t level);

// The text or the refusal of its first number that cannot be written.
std::variant<std::string, ListMarkerRefusal> format_level_text(std::string_view text,
                                                                std::span<const std::int64_t> counters,
                                                                std::span<const std::string> formats);

// `value` in 1..3999.
std::string roman_numeral(std::int64_t value, bool upper);

// A number as a double: numbers as they are, integers widened, texts parsed whole.
std::optional<double> number_value(const crdt::Any& value);
std::optional<double> number_value(const crdt::AnyMap& map, std::string_view key);

}  // namespace qo::edit
