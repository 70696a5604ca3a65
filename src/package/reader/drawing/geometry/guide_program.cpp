/*
 * Compiles guide formulas into operators and numbered slots, then evaluates them against an array
 * of slot values. Names are interned once, with the built-in guides first, so evaluation works by
 * index and not by text. The expected order is to compile all lists that share the slots, index
 * their readers, reset the values, set the built-ins and then run each list. Guides may refer to
 * names defined later in the list; running retries a guide when one of its inputs appears.
 */
#include "package/reader/drawing/geometry/guide_program.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

#include "common/json/number_text.h"
#include "common/utf8.h"
#include "common/white_space.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

// Each of the four prefixes wd, hd, ssd and lsd is combined with all of these, giving 44 names
// after the 17 fixed ones.
constexpr std::array<int, 11> kDivisors = {2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 32};
constexpr std::array<const char*, 17> kFixedNames = {"l",   "t",    "r",    "b",    "w",    "h",
                                                     "hc",  "vc",   "ss",   "ls",   "cd2",  "cd4",
                                                     "cd8", "3cd4", "3cd8", "5cd8", "7cd8"};

// The match is exact, case included; an unlisted operator makes its guide unusable.
GuideOperator parse_operator(std::string_view text) {
  static const std::pair<std::string_view, GuideOperator> kOperators[] = {
      {"*/", GuideOperator::MulDiv}, {"+-", GuideOperator::AddSub}, {"+/", GuideOperator::AddDiv},
      {"?:", GuideOperator::IfElse}, {"abs", GuideOperator::Abs},   {"at2", GuideOperator::At2},
      {"cat2", GuideOperator::Cat2}, {"cos", GuideOperator::Cos},   {"max", GuideOperator::Max},
      {"min", GuideOperator::Min},   {"mod", GuideOperator::Mod},   {"pin", GuideOperator::Pin},
      {"sat2", GuideOperator::Sat2}, {"sin", GuideOperator::Sin},   {"sqrt", GuideOperator::Sqrt},
      {"tan", GuideOperator::Tan},   {"val", GuideOperator::Val}};
  for (const auto& [name, op] : kOperators)
    if (name == text) return op;
  return GuideOperator::Unknown;
}

// The pieces of a formula separated by runs of white space.
std::vector<std::string_view> split_formula(std::string_view formula) {
  std::vector<std::string_view> pieces;
  std::size_t offset = 0;
  std::size_t start = std::string_view::npos;
  while (offset < formula.size()) {
    // Remembers where the code point begins, because decoding moves the offset past it. A negative
    // decoding result counts as part of a piece and not as a blank.
    const std::size_t at = offset;
    const std::int32_t c = next_utf8_code_point(formula, offset);
    const bool blank = c >= 0 && is_white_space(static_cast<char32_t>(c));
    if (blank && start != std::string_view::npos) {
      pieces.push_back(formula.substr(start, at - start));
      start = std::string_view::npos;
    } else if (!blank && start == std::string_view::npos) {
      start = at;
    }
  }
  if (start != std::string_view::npos) pieces.push_back(formula.substr(start));
  return pieces;
}

// An unusable guide is still returned, so it takes a place in its list and counts towards the
// limit there.
CompiledGuide compile_guide(const xml::XmlElement& gd, GuideSlots& slots) {
  CompiledGuide guide;
  const auto name = gd.attr(std::nullopt, "name");
  const auto formula = gd.attr(std::nullopt, "fmla");
  if (!name || !formula) return guide;
  const std::vector<std::string_view> pieces = split_formula(*formula);
  if (pieces.empty()) return guide;
  guide.op = parse_operator(pieces.front());
  if (guide.op == GuideOperator::Unknown) return guide;
  guide.target = slots.intern(*name);
  // The first piece was the operator. A piece that is not a number is interned as a name even if
  // no guide defines it; its slot then never gets a value from this guide's list.
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    if (const auto literal = guide_literal(pieces[i]))
      guide.operands.push_back({*literal, -1});
    else
      guide.operands.push_back({0.0, slots.intern(pieces[i])});
  }
  return guide;
}

// Fails as soon as one operand has no value yet, which may change later in the run. The scratch
// vector is passed in so its memory is reused between guides.
std::optional<double> evaluate_guide(const CompiledGuide& guide, const SlotValues& values,
                                     std::vector<double>& scratch) {
  if (guide.target < 0) return std::nullopt;
  scratch.clear();
  for (const GuideOperand& operand : guide.operands) {
    if (operand.slot < 0) {
      scratch.push_back(operand.literal);
      continue;
    }
    const auto value = values.get(operand.slot);
    if (!value) return std::nullopt;
    scratch.push_back(*value);
  }
  return apply_guide_operator(guide.op, scratch);
}

}  // namespace

const std::array<std::string, kBuiltinGuideCount>& builtin_guide_names() {
  // The position of a name is its slot number: the fixed names take 0 to 16, "wd2" is 17 and "hd2"
  // is 28.
  static const std::array<std::string, kBuiltinGuideCount> names = [] {
    std::array<std::string, kBuiltinGuideCount> out;
    std::size_t next = 0;
    for (const char* name : kFixedNames) out[next++] = name;
    for (const char* prefix : {"wd", "hd", "ssd", "lsd"})
      for (int divisor : kDivisors) out[next++] = prefix + std::to_string(divisor);
    return out;
  }();
  return names;
}

// Must list the values in the order of builtin_guide_names, since the two are matched by position
// only. For a box of 200 by 100, "ss" is 100, "hd4" is 25 and "lsd8" is 25.
std::array<double, kBuiltinGuideCount> builtin_guide_values(double width, double height) {
  const double a = width > 0.0 ? width : 1.0;  // also 1 for not-a-number
  const double b = height > 0.0 ? height : 1.0;
  const double ss = std::min(a, b);
  const double ls = std::max(a, b);
  std::array<double, kBuiltinGuideCount> out = {0.0,      0.0,     a,       b,        a,       b,
                                                a * 0.5,  b * 0.5, ss,      ls,       10800000, 5400000,
                                                2700000,  16200000, 8100000, 13500000, 18900000};
  std::size_t next = kFixedNames.size();
  for (double base : {a, b, ss, ls})
    for (int divisor : kDivisors) out[next++] = base / divisor;
  return out;
}

// Interning the built-ins before anything else gives them the lowest slots, which lets their
// values be set by position.
GuideSlots::GuideSlots() {
  for (const std::string& name : builtin_guide_names()) intern(name);
}

// Returns the existing slot for a known name. A guide named like a built-in therefore shares its
// slot and overwrites its value when it succeeds.
int GuideSlots::intern(std::string_view name) {
  if (const auto found = find(name)) return *found;
  const int slot = static_cast<int>(names_.size());
  names_.emplace_back(name);
  index_.emplace(std::string(name), slot);
  return slot;
}

std::optional<int> GuideSlots::find(std::string_view name) const {
  const auto it = index_.find(name);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

// Must run before set or get, with a count above every slot used, because neither checks its
// index. The separate presence flags tell a value of 0 from no value.
void SlotValues::reset(std::size_t slot_count) {
  values.assign(slot_count, 0.0);
  present.assign(slot_count, 0);
}

void SlotValues::set(int slot, double value) {
  values[static_cast<std::size_t>(slot)] = value;
  present[static_cast<std::size_t>(slot)] = 1;
}

std::optional<double> SlotValues::get(int slot) const {
  if (!present[static_cast<std::size_t>(slot)]) return std::nullopt;
  return values[static_cast<std::size_t>(slot)];
}

// Blank text counts as 0. None means the text is not a usable number, and callers then treat it as
// a guide name.
std::optional<double> guide_literal(std::string_view text) {
  const std::string_view trimmed = trim_white_space(text);
  if (trimmed.empty()) return 0.0;
  const auto number = json::parse_float_literal(trimmed);
  if (!number || !std::isfinite(*number) || std::fabs(*number) > 1000000000.0) return std::nullopt;
  return number;
}

CompiledGuideList compile_guide_list(std::span<const xml::XmlNode> children, std::string_view list_name,
                                     GuideSlots& slots) {
  CompiledGuideList list;
  const xml::XmlElement* found = nullptr;
  for (const xml::XmlNode& child : children) {
    const xml::XmlElement* element = child.as_element();
    // Only the first list with this name is used; a second one is ignored.
    if (element && xml::local_name(element->name) == list_name) {
      found = element;
      break;
    }
  }
  if (!found) return list;
  for (const xml::XmlNode& child : found->children) {
    const xml::XmlElement* gd = child.as_element();
    if (!gd || xml::local_name(gd->name) != "gd") continue;
    list.guides.push_back(compile_guide(*gd, slots));
    if (list.guides.size() == kMaxGuidesPerList) break;
  }
  return list;
}

// Builds, for each slot, the guides that read it. run_guide_list looks up readers by target slot
// without a bounds check, so the count must cover every slot the list uses.
void index_guide_readers(CompiledGuideList& list, std::size_t slot_count) {
  list.readers.assign(slot_count, {});
  for (std::size_t i = 0; i < list.guides.size(); ++i) {
    const CompiledGuide& guide = list.guides[i];
    if (guide.target < 0) continue;  // never succeeds, so never worth re-trying
    for (const GuideOperand& operand : guide.operands) {
      if (operand.slot < 0) continue;
      std::vector<int>& readers = list.readers[static_cast<std::size_t>(operand.slot)];
      if (readers.empty() || readers.back() != static_cast<int>(i)) readers.push_back(static_cast<int>(i));
    }
  }
}

// Passes try the pending guides from the last to the first, and a success is visible at once to
// the guides tried after it. A failed guide fails again until a name it reads is written, so a
// pass only visits guides marked by such a write: one later in the list waits for the next pass.
void run_guide_list(const CompiledGuideList& list, SlotValues& values, std::vector<char>* written) {
  const std::size_t count = list.guides.size();
  if (count == 0) return;
  std::vector<char> pending(count, 1);
  std::vector<char> queued_now(count, 1);
  std::vector<char> queued_next(count, 0);
  // The largest index comes out first, which gives the order from last to first.
  std::priority_queue<int> now;
  for (std::size_t i = 0; i < count; ++i) now.push(static_cast<int>(i));
  std::vector<int> next;
  std::vector<double> scratch;
  std::size_t remaining = count;
  std::size_t passes = 0;
  while (true) {
    while (!now.empty()) {
      const int index = now.top();
      now.pop();
      queued_now[static_cast<std::size_t>(index)] = 0;
      const CompiledGuide& guide = list.guides[static_cast<std::size_t>(index)];
      const auto result = evaluate_guide(guide, values, scratch);
      if (!result) continue;
      pending[static_cast<std::size_t>(index)] = 0;
      --remaining;
      // If two guides with the same name succeed in one pass, the one earlier in the list writes
      // last and its value stays.
      values.set(guide.target, *result);
      if (written) (*written)[static_cast<std::size_t>(guide.target)] = 1;
      for (int reader : list.readers[static_cast<std::size_t>(guide.target)]) {
        const auto at = static_cast<std::size_t>(reader);
        // A guide that has succeeded is not evaluated again, even if one of its inputs is
        // overwritten later. This also keeps circular references from looping.
        if (!pending[at]) continue;
        // A reader with a smaller index is still ahead in this pass, so it can run now; a larger
        // one has been passed. With guide 0 as "val 5" and guide 1 adding 1 to it, guide 1 fails
        // first, guide 0 succeeds, and guide 1 gives 6 in the second pass.
        if (reader < index) {
          if (!queued_now[at]) {
            queued_now[at] = 1;
            now.push(reader);
          }
        } else if (!queued_next[at]) {
          queued_next[at] = 1;
          next.push_back(reader);
        }
      }
    }
    ++passes;
    // Ends when all guides are solved or no pending guide got new input. Guides still pending,
    // such as two that need each other, are left without a value.
    if (passes >= count || remaining == 0 || next.empty()) return;
    // The marks move along with the guides, so each can be queued again for a later pass but sits
    // only once in either queue.
    for (int reader : next) {
      queued_next[static_cast<std::size_t>(reader)] = 0;
      queued_now[static_cast<std::size_t>(reader)] = 1;
      now.push(reader);
    }
    next.clear();
  }
}

}  // namespace qo::reader
