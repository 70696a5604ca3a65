/*
 * Turns the attributes of numbered paragraphs into marker texts by keeping running counters per
 * list. render_list_marker is the entry point and changes the ListCounterState it is given, so the
 * paragraphs of a story must pass through one state in story order. It finds the list's counters
 * by a key, advances the paragraph's level, resets deeper ones and has format_level_text fill the
 * placeholders. When the numbering definitions know the numId, start values and restart rules come
 * from resolve_list_definition, cached in the state; otherwise the paragraph's own attributes
 * steer the count. Bullets and levels formatted "none" leave the counters alone.
 */
#include "edit/core/list_markers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/ascii.h"
#include "common/json/number_text.h"
#include "package/reader/numbering/numbering_lookup.h"
#include "package/reader/numbering/numbering_rendering.h"

namespace qo::edit {
namespace {

constexpr double kLargestStart = 2147483647.0;

// Also builds counter keys: a numId given as the number 3 or as the text "3" is the same double by
// then and lands on the same key.
std::string number_text(double value) { return json::ecma_number_text(value); }

// Clamped to 0..2147483647 and truncated; none when not finite.
std::optional<std::int64_t> start_value(double value) {
  // Tested first because NaN would pass through the clamp, and converting it to an integer is
  // undefined. Of finite input, -3 becomes 0 and 4.9 becomes 4.
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(std::clamp(value, 0.0, kLargestStart)));
}

// Stays at the largest value once there, since signed overflow is undefined.
void increment(std::int64_t& counter) {
  if (counter != std::numeric_limits<std::int64_t>::max()) ++counter;
}

const crdt::AnyText* text_of(const crdt::AnyMap& map, std::string_view key) {
  const auto* value = map.find(key);
  return value != nullptr ? value->if_text() : nullptr;
}

bool is_bullet(const crdt::AnyMap& attributes) {
  const auto* flag = attributes.find("listIsBullet");
  if (flag == nullptr) return false;
  switch (flag->kind()) {
    case crdt::Any::Kind::Boolean: return flag->as_boolean();
    case crdt::Any::Kind::Integer: return flag->as_integer() != 0;
    case crdt::Any::Kind::Number: return !(flag->as_number() == 0.0);  // NaN counts as set
    default: return false;
  }
}

std::vector<std::string> level_formats(const crdt::AnyMap& attributes) {
  std::vector<std::string> formats;
  const auto* list = attributes.find("listLevelNumFmts");
  if (list == nullptr || list->if_array() == nullptr) return formats;
  for (const auto& item : *list->if_array()) {
    if (formats.size() == kListLevels) break;
    if (const auto* text = item.if_text()) formats.push_back(text->str());
  }
  return formats;
}

// Base 26 without a zero digit, hence the value - 1 in both steps: 26 is "Z" and 27 is "AA".
// Letters come out last one first and are reversed at the end. A value below 1 gives an empty
// text.
std::string letters(std::int64_t value, bool upper) {
  std::string reversed;
  while (value > 0) {
    reversed.push_back(static_cast<char>((upper ? 'A' : 'a') + (value - 1) % 26));
    value = (value - 1) / 26;
  }
  return {reversed.rbegin(), reversed.rend()};
}

// `width` is a minimum: at width 2, 7 becomes "07" while 123 stays "123".
std::string zero_padded(std::int64_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// The number text of `value` (at least 1) in `format`, or the refusal.
std::variant<std::string, ListMarkerRefusal> format_number(std::int64_t value, const std::string& format) {
  // The empty text makes format_level_text drop the placeholder together with its suffix.
  if (format == "none") return std::string();
  if (format == "upperRoman" || format == "lowerRoman") {
    if (value > 3999) return ListMarkerRefusal{format, value};
    return roman_numeral(value, format == "upperRoman");
  }
  if (format == "upperLetter") return letters(value, true);
  if (format == "lowerLetter") return letters(value, false);
  if (format == "decimalZero") return zero_padded(value, 2);
  if (format == "decimalZero3") return zero_padded(value, 3);
  if (format == "decimalZero4") return zero_padded(value, 4);
  if (format == "decimalZero5") return zero_padded(value, 5);
  // "decimal" and every format not named above are written as plain digits.
  return std::to_string(value);
}

// The characters that belong to the placeholder before them and vanish with it when it has no
// number.
bool is_placeholder_suffix(char c) { return c == ')' || c == '.' || c == ':' || c == ']'; }

// "2.1.3." from the counters of levels 0..level, up to the first below 1.
std::string default_marker(const ListCounters& counters, std::size_t level) {
  std::string text;
  for (std::size_t i = 0; i <= level && counters[i] >= 1; ++i) text += std::to_string(counters[i]) + ".";
  return text.empty() ? "1." : text;
}

ListMarker as_marker(std::variant<std::string, ListMarkerRefusal> formatted) {
  if (auto* refusal = std::get_if<ListMarkerRefusal>(&formatted)) return std::move(*refusal);
  return std::move(std::get<std::string>(formatted));
}

}  // namespace

ListCounterState::ListCounterState(std::shared_ptr<const model::NumberingDefinitions> numbering)
    : numbering_(std::move(numbering)) {}
// The special members are defined here because the header only forward-declares NumberingLookup,
// and the unique_ptr member needs the complete type to destroy it.
ListCounterState::ListCounterState() = default;
ListCounterState::ListCounterState(ListCounterState&&) noexcept = default;
ListCounterState& ListCounterState::operator=(ListCounterState&&) noexcept = default;
ListCounterState::~ListCounterState() = default;

// Needs numbering definitions, so callers test has_numbering() first. An unknown numId is cached
// as an empty result and not looked up again. The returned reference stays valid while other ids
// are added, as map nodes do not move.
const std::optional<ResolvedList>& ListCounterState::resolve(double num_id) {
  auto found = resolved_.find(num_id);
  if (found != resolved_.end()) return found->second;
  if (!lookup_) lookup_ = std::make_unique<reader::NumberingLookup>(*numbering_);
  return resolved_.emplace(num_id, resolve_list_definition(*lookup_, num_id)).first->second;
}

ListMarker render_list_marker(const crdt::AnyMap& attributes, ListCounterState& state) {
  const crdt::AnyText* explicit_text = text_of(attributes, "listMarker");
  const ListMarker as_given = explicit_text ? ListMarker(explicit_text->str()) : ListMarker();
  const auto* numbering = attributes.find("numPr");
  if (numbering == nullptr || numbering->if_map() == nullptr) return as_given;
  const auto num_id = number_value(*numbering->if_map(), "numId");
  // A numId that is absent, unreadable or 0 keeps the paragraph out of every list: its own text,
  // if there is one, is the marker and no counter moves.
  if (!num_id || *num_id == 0.0) return as_given;
  if (is_bullet(attributes)) return explicit_text ? explicit_text->str() : std::string();

  const double level_number = number_value(*numbering->if_map(), "ilvl").value_or(0.0);
  // Only whole levels 0..8 pass. The test comes before the cast because converting NaN or a
  // negative number to size_t is undefined; a level of 1.5 or 9 gives no marker, even with a
  // listMarker text.
  if (!std::isfinite(level_number) || level_number != std::trunc(level_number) || level_number < 0 ||
      level_number >= kListLevels) {
    return {};
  }
  const auto level = static_cast<std::size_t>(level_number);
  std::vector<std::string> formats = level_formats(attributes);
  std::optional<std::string> level_format;
  if (level < formats.size()) {
    level_format = formats[level];
  } else if (const auto* own = text_of(attributes, "listNumFmt")) {
    level_format = *own;
  }

  const std::optional<ResolvedList>* resolved = state.has_numbering() ? &state.resolve(*num_id) : nullptr;
  const bool is_resolved = resolved != nullptr && resolved->has_value();
  std::string key;
  if (is_resolved) {
    key = (*resolved)->counter_key;
  } else {
    // Without a definition, paragraphs that name the same listAbstractNumId share counters even
    // when their numIds differ.
    key = number_text(number_value(attributes, "listAbstractNumId").value_or(*num_id));
  }

  // A level without a number of its own does not advance the count, but its text may still quote
  // other levels, so the counters are read as they stand.
  if (level_format == "none") {
    if (formats.size() < level + 1) {
      // Makes the paragraph's own level "none" even when the list of formats was too short: an
      // empty list at level 2 becomes decimal, decimal, none.
      formats.resize(level + 1, "decimal");
      formats[level] = "none";
    }
    if (!explicit_text) return {};
    auto found = state.counters.find(key);
    // Stays empty when the list has not begun yet, which makes every placeholder drop out.
    std::span<const std::int64_t> counters;
    if (found != state.counters.end()) counters = found->second;
    auto marker = as_marker(format_level_text(explicit_text->view(), counters, formats));
    if (const auto* text = std::get_if<std::string>(&marker); text && text->empty()) return {};
    return marker;
  }

  // A new list starts one below each start value because the level is advanced before it is
  // written: start 5 is stored as 4 and the first paragraph shows 5.
  auto [entry, created] = state.counters.try_emplace(key);
  ListCounters& counters = entry->second;
  if (created) {
    for (std::size_t i = 0; i < kListLevels; ++i) counters[i] = is_resolved ? (*resolved)->levels[i].start - 1 : 0;
  }
  if (is_resolved) {
    increment(counters[level]);
    restart_deeper_levels(counters, (*resolved)->levels, level);
  } else {
    // Each numId and level gets one chance to apply a start override, on its first paragraph. An
    // override of 5 stores 4 and shows 5; the next paragraph with the same override shows 6
    // instead of starting over.
    const bool first = state.started.insert(number_text(*num_id) + ":" + std::to_string(level)).second;
    if (first) {
      if (auto start = number_value(attributes, "listStartOverride"); start && std::isfinite(*start)) {
        counters[level] = *start_value(*start) - 1;
      }
    }
    increment(counters[level]);
    // Zero lets the next paragraph on a deeper level begin at 1, unless it brings a start
    // override.
    for (std::size_t i = level + 1; i < kListLevels; ++i) counters[i] = 0;
  }

  if (!explicit_text) return default_marker(counters, level);
  if (explicit_text->view().find('%') == std::string_view::npos) return explicit_text->str();
  return as_marker(format_level_text(explicit_text->view(), counters, formats));
}

std::optional<ResolvedList> resolve_list_definition(const reader::NumberingLookup& numbering,
                                                    double num_id) {
  const auto* instance = numbering.instance(num_id);
  if (instance == nullptr) return std::nullopt;
  ResolvedList list;
  list.counter_key = number_text(instance->abstract_num_id);
  bool overrides_start = false;
  if (instance->level_overrides) {
    for (const auto& level_override : *instance->level_overrides) {
      overrides_start = overrides_start || level_override.start_override.has_value();
    }
  }
  // An instance that overrides any start counts apart from the others of its abstract list. With
  // abstract list 4, numId 7 gets the key "4#7", while instances without such an override share
  // "4".
  if (overrides_start) list.counter_key += "#" + number_text(num_id);
  for (std::size_t n = 0; n < kListLevels; ++n) {
    const auto level = reader::resolve_level(numbering, num_id, static_cast<double>(n));
    const auto* level_override = numbering.level_override(*instance, static_cast<double>(n));
    std::optional<double> start;
    // The instance's own start wins over the resolved level's; a missing or non-finite start
    // becomes 1.
    if (level_override != nullptr && level_override->start_override) {
      start = level_override->start_override;
    } else if (level && level->start) {
      start = level->start;
    }
    list.levels[n].start = start ? start_value(*start).value_or(1) : 1;
    if (level) list.levels[n].restart_level = level->lvl_restart;
  }
  return list;
}

std::optional<ResolvedList> resolve_list_definition(const model::NumberingDefinitions& numbering,
                                                    double num_id) {
  return resolve_list_definition(reader::NumberingLookup(numbering), num_id);
}

// Called after `level` has advanced. A deeper level without a restart rule goes back to one below
// its start, and a rule of 0 keeps its count. Otherwise the rule is a 1-based level: with 1 on
// levels[2], a paragraph at level 1 keeps the count (1 < 2) and one at level 0 resets it.
void restart_deeper_levels(ListCounters& counters,
                           const std::array<ListLevelRecord, kListLevels>& levels, std::size_t level) {
  for (std::size_t i = level + 1; i < kListLevels; ++i) {
    const auto& restart = levels[i].restart_level;
    const bool keeps = restart && (*restart == 0.0 || (*restart >= 1.0 && *restart < level + 1.0));
    if (!keeps) counters[i] = levels[i].start - 1;
  }
}

// Counters {3, 2} with formats upperRoman and lowerLetter turn "%1.%2)" into "III.b)". If the
// second counter is 0, its placeholder and the ")" go, leaving "III.". Only one digit belongs to a
// placeholder, so "%12" is level 1 followed by a literal 2.
std::variant<std::string, ListMarkerRefusal> format_level_text(std::string_view text,
                                                                std::span<const std::int64_t> counters,
                                                                std::span<const std::string> formats) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    // A percent sign without a digit after it is ordinary text.
    if (c != '%' || next < '0' || next > '9') {
      out.push_back(c);
      continue;
    }
    i += 1;  // past the digit
    const bool has_suffix = i + 1 < text.size() && is_placeholder_suffix(text[i + 1]);
    const char suffix = has_suffix ? text[i + 1] : '\0';
    if (has_suffix) i += 1;
    // "%0" names no level; it and its suffix are already consumed and leave nothing behind.
    if (next == '0') continue;
    const std::size_t index = static_cast<std::size_t>(next - '1');
    std::string number;
    if (index < counters.size() && counters[index] >= 1) {
      static const std::string kDecimal = "decimal";
      auto formatted = format_number(counters[index], index < formats.size() ? formats[index] : kDecimal);
      // One unwritable number refuses the whole marker, and the text built so far is discarded.
      if (auto* refusal = std::get_if<ListMarkerRefusal>(&formatted)) return std::move(*refusal);
      number = std::move(std::get<std::string>(formatted));
    }
    if (number.empty()) continue;
    out += number;
    if (has_suffix) out.push_back(suffix);
  }
  return out;
}

// Each decimal digit picks its own numeral: 1994 is "M" + "CM" + "XC" + "IV". Callers check the
// range beforehand, because a negative value would index outside the tables.
std::string roman_numeral(std::int64_t value, bool upper) {
  static constexpr const char* kHundreds[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
  static constexpr const char* kTens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
  static constexpr const char* kUnits[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  std::string text(static_cast<std::size_t>(value / 1000), 'M');
  text += kHundreds[value / 100 % 10];
  text += kTens[value / 10 % 10];
  text += kUnits[value % 10];
  if (!upper) lower_ascii_in_place(text);
  return text;
}

// Kinds other than number, integer and text, booleans included, have no number.
std::optional<double> number_value(const crdt::Any& value) {
  switch (value.kind()) {
    case crdt::Any::Kind::Number: return value.as_number();
    case crdt::Any::Kind::Integer: return static_cast<double>(value.as_integer());
    case crdt::Any::Kind::Text: return json::parse_float_literal(value.as_text());
    default: return std::nullopt;
  }
}

std::optional<double> number_value(const crdt::AnyMap& map, std::string_view key) {
  const auto* value = map.find(key);
  return value != nullptr ? number_value(*value) : std::nullopt;
}

}  // namespace qo::edit
