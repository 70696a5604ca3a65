/*
 * Turns the page and column breaks inside inline JSON nodes into break records, since a break
 * takes up no item of its own and would otherwise leave no trace in the item count.
 * collect_break_records dispatches on the node type and appends to the caller's vector, recursing
 * for inline content controls. For an outermost control, control_break_paths separately works out
 * where each break sits inside it, and the two results are joined only when their counts agree.
 * Separately, collect_move_keys walks a whole JSON tree and gathers identity keys for tracked
 * moves, read through the same read_tracked_change as the breaks' revisions.
 */
#include "edit/seed/break_records.h"

#include <optional>
#include <string_view>

#include "common/json/number_text.h"
#include "edit/seed/hyperlinks.h"
#include "edit/seed/inline_markers.h"
#include "edit/seed/inline_objects.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/runs.h"
#include "edit/seed/seeding_helpers.h"

namespace qo::seed {
namespace {

using json::Value;

// Whatever is not "page" becomes a column break, so callers pass only types that
// page_or_column_break_type has already accepted.
std::uint8_t break_type_number(std::string_view type) { return type == "page" ? kPageBreak : kColumnBreak; }

void push_break_record(std::vector<BreakRecord>& breaks, std::uint64_t item_index, std::string_view type,
                       std::uint8_t flags, const std::optional<BreakRevision>& revision) {
  BreakRecord record;
  record.revision = revision;
  record.item_index = item_index;
  record.break_type = break_type_number(type);
  record.flags = flags;
  breaks.push_back(std::move(record));
}

// Records the run's breaks at `index` plus the items before each; returns the run's item count.
std::uint64_t scan_run_breaks(const Value& run, std::uint64_t index, std::uint8_t flags,
                              const std::optional<BreakRevision>& revision, std::vector<BreakRecord>& breaks) {
  // A break adds nothing to the count, so adjacent breaks get the same item index.
  std::uint64_t seen = 0;
  for (const Value& element : array_member(run, "content")) {
    if (const auto type = page_or_column_break_type(element)) {
      push_break_record(breaks, index + seen, *type, flags, revision);
    } else {
      seen += count_inline_object(element).items;
    }
  }
  return seen;
}

// The same breaks without the item count: the items before a break are counted only when one
// comes, and most runs hold none.
void record_run_breaks(const Value& run, std::uint64_t index, std::uint8_t flags,
                       const std::optional<BreakRevision>& revision, std::vector<BreakRecord>& breaks) {
  const auto content = array_member(run, "content");
  std::uint64_t seen = 0;
  std::size_t counted = 0;  // elements before this one are counted in `seen`
  for (std::size_t i = 0; i < content.size(); ++i) {
    const auto type = page_or_column_break_type(content[i]);
    if (!type) continue;
    for (; counted < i; ++counted) seen += count_inline_object(content[counted]).items;
    // Steps past the break itself, which must not be counted as an item. With index 10 and content
    // of 3 items, a break, 2 items, a break, the records get indexes 13 and 15.
    counted = i + 1;
    push_break_record(breaks, index + seen, *type, flags, revision);
  }
}

// The breaks of the runs in the field's `list`, all standing before the field's own embed.
void scan_field_breaks(const Value& field, std::string_view list, std::uint64_t index, std::vector<BreakRecord>& breaks) {
  std::vector<BreakRecord> scratch;
  // Each run starts again from the same index, because the field's runs do not advance the
  // position in the surrounding story.
  for (const Value& element : array_member(field, list))
    if (element.is_object() && type_is(element, "run")) record_run_breaks(element, index, kBreakInField, std::nullopt, scratch);
  extend_field_chunks(breaks, std::move(scratch), index, nullptr);
}

// The text of a revision member: a non-empty string, or a number's text.
std::optional<std::string> revision_text(const Value* value) {
  if (value == nullptr) return std::nullopt;
  // An empty string counts as absent, so a later key or record cannot tell the two apart.
  if (value->is_string() && !value->as_string().empty()) return std::string(value->as_string());
  if (value->is_number()) return json::json_number_text(value->as_number());
  return std::nullopt;
}

// Appends a one-step path for each break in the run and returns the offset after the run, so that
// calls can be chained. Offsets advance by length, not by item count as in scan_run_breaks; a
// break has no width here either.
std::uint32_t run_break_paths(const Value& run, std::uint32_t offset, std::vector<std::vector<std::uint32_t>>& paths) {
  for (const Value& element : array_member(run, "content")) {
    if (page_or_column_break_type(element))
      paths.push_back({offset});
    else
      offset += static_cast<std::uint32_t>(count_inline_object(element).length);
  }
  return offset;
}

// Counts breaks by the markers that collect_visible_runs yields for this one element. This is a
// separate route from the path building, which lets control_break_paths notice breaks it has no
// path for.
std::uint64_t reported_breaks(const Value& element) {
  std::vector<std::string_view> markers;
  collect_visible_runs(std::span(&element, 1), markers);
  std::uint64_t count = 0;
  for (std::string_view marker : markers)
    if (marker == kPageBreakMarker || marker == kColumnBreakMarker) ++count;
  return count;
}

}  // namespace

BreakRevision read_tracked_change(const Value& node) {
  BreakRevision revision;
  const std::string_view type = type_of(node);
  // Kinds are 0 for insertion, 1 for deletion, 2 for moveFrom and 3 for moveTo; any other type
  // also falls to 1. Without an info object the id, author and date stay unset.
  revision.kind = type == "insertion" ? 0 : type == "moveFrom" ? 2 : type == "moveTo" ? 3 : 1;
  if (const Value* info = object_member(&node, "info")) {
    revision.id = revision_text(info->find("id"));
    revision.author = revision_text(info->find("author"));
    revision.date = revision_text(info->find("date"));
  }
  return revision;
}

// Builds a path for each break it can place, relative to this control's content, while total
// counts the breaks reported. The two can differ, for instance when an element type without a
// branch below reports breaks, so callers compare them before trusting the paths.
ControlBreakPaths control_break_paths(const Value& control) {
  ControlBreakPaths out;
  std::uint32_t pos = 0;
  for (const Value& element : array_member(control, "content")) {
    const std::string_view type = type_of(element);
    if (type == "inlineSdt") {
      ControlBreakPaths child = control_break_paths(element);
      // A nested control's paths are used only if complete; each is prefixed with the control's
      // own position, so {2} inside a control at 4 becomes {4, 2}. Otherwise its breaks all point
      // at the control itself, which keeps the outer count matched.
      if (child.paths.size() == child.total) {
        for (auto& path : child.paths) {
          path.insert(path.begin(), pos);
          out.paths.push_back(std::move(path));
        }
      } else {
        for (std::uint64_t i = 0; i < child.total; ++i) out.paths.push_back({pos});
      }
      pos += 1;
      out.total += child.total;
      continue;
    }
    const std::uint64_t found = reported_breaks(element);
    out.total += found;
    if (type == "run") {
      pos = run_break_paths(element, pos, out.paths);
    } else if (type == "hyperlink") {
      // Breaks are placed by walking the child runs, but pos moves on by the hyperlink's full
      // length, which may include children that are not runs.
      std::uint32_t offset = pos;
      for (const Value& child : array_member(element, "children"))
        if (child.is_object() && type_is(child, "run")) offset = run_break_paths(child, offset, out.paths);
      pos += static_cast<std::uint32_t>(count_hyperlink(element).length);
    } else if (type == "simpleField" || type == "complexField" || type == "mathEquation") {
      // Breaks inside these elements share the element's one position, since it is a single unit
      // in the content.
      for (std::uint64_t i = 0; i < found; ++i) out.paths.push_back({pos});
      pos += 1;
    } else if (type == "insertion" || type == "deletion" || type == "moveFrom" || type == "moveTo") {
      for (std::uint64_t i = 0; i < found; ++i) out.paths.push_back({pos});
    }
  }
  return out;
}

// Appends the breaks found in one inline node, where index is the story item index at which the
// node starts. Unknown types add nothing. Pass top_level as false only for content inside another
// control.
void collect_break_records(const Value& node, std::uint64_t index, std::vector<BreakRecord>& breaks, bool top_level) {
  const std::string_view type = type_of(node);
  if (type == "run") {
    record_run_breaks(node, index, 0, std::nullopt, breaks);
  } else if (type == "insertion" || type == "deletion" || type == "moveFrom" || type == "moveTo") {
    // Read once and copied into every record of the change, so each break carries its revision.
    const std::optional<BreakRevision> revision = read_tracked_change(node);
    std::uint64_t seen = 0;
    for (const Value& element : array_member(node, "content")) {
      // Children other than runs only move the count forward, so breaks after them still get the
      // right index; their own breaks are not recorded.
      if (element.is_object() && type_is(element, "run"))
        seen += scan_run_breaks(element, index + seen, 0, revision, breaks);
      else
        seen += count_hyperlink(element).items;
    }
  } else if (type == "hyperlink") {
    std::uint64_t seen = 0;
    for (const Value& child : array_member(node, "children"))
      if (child.is_object() && type_is(child, "run")) seen += scan_run_breaks(child, index + seen, 0, std::nullopt, breaks);
  } else if (type == "inlineSdt") {
    std::vector<BreakRecord> inside;
    // All children get the control's own index, because its content does not advance the outer
    // story. They go into a separate vector so their number can be checked against the paths.
    for (const Value& element : array_member(node, "content")) collect_break_records(element, index, inside, false);
    std::optional<ControlBreakPaths> paths;
    // Paths are worked out once, from the outermost control, as control_break_paths already
    // descends into nested ones.
    if (top_level) {
      paths = control_break_paths(node);
      // Paths pair with records by position, so a differing count would attach paths to the wrong
      // breaks; then none are passed.
      if (paths->paths.size() != inside.size()) paths.reset();
    }
    extend_field_chunks(breaks, std::move(inside), index, paths ? &paths->paths : nullptr);
  } else if (type == "simpleField") {
    scan_field_breaks(node, "content", index, breaks);
  } else if (type == "complexField") {
    // Code runs are taken before result runs, which fixes the order of the records.
    scan_field_breaks(node, "fieldCode", index, breaks);
    scan_field_breaks(node, "fieldResult", index, breaks);
  }
}

// Adds a key made of the direction, id, author and date; other types are ignored and repeated
// moves collapse in the set.
void add_move_key(const Value& node, std::string_view type, std::unordered_set<std::string>& keys) {
  if (type != "moveTo" && type != "moveFrom") return;
  const BreakRevision revision = read_tracked_change(node);
  std::string key = type == "moveTo" ? "ins" : "del";
  for (const auto* part : {&revision.id, &revision.author, &revision.date}) {
    // The separator is written even for a missing part, so a moveTo with only id 7 gives "ins",
    // \x01, "7", \x01, \x01, and an author can never be read as a date.
    key.push_back('\x01');
    key += part->value_or("");
  }
  keys.insert(std::move(key));
}

void collect_move_keys(const Value& value, std::unordered_set<std::string>& keys) {
  if (value.is_array()) {
    for (const Value& item : value.as_array()) collect_move_keys(item, keys);
    return;
  }
  if (!value.is_object()) return;
  add_move_key(value, type_of(value), keys);
  // Descends into the members of a move as well, so moves nested at any depth are found.
  for (const auto& [name, member_value] : value.as_object()) collect_move_keys(member_value, keys);
}

}  // namespace qo::seed
