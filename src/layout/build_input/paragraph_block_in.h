#pragma once
// A paragraph as the display-list builder reads it: its runs, its attributes (alignment,
// spacing, indentation, borders, tab stops, rules, list marker, tracked paragraph marks) and the
// content controls that enclose it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/owned_box.h"
#include "common/json/value.h"
#include "layout/build_input/run_in.h"
#include "layout/build_input/sdt_group_in.h"
#include "layout/input/horizontal_rule.h"

namespace qo::build_input {

using HorizontalRule = layout::HorizontalRule;

// The identity of one tracked change.
struct RevisionInfoIn {
  std::optional<std::int64_t> revision_id;
  std::optional<std::string> author;
  std::optional<std::string> date;
};

// One border line; the vocabulary of `style` and `color` is the painters' affair.
struct BorderEdgeIn {
  std::optional<std::string> color;
  std::optional<std::string> style;
  std::optional<double> width;
  std::optional<double> space;
};

struct ParaBordersIn {
  std::optional<BorderEdgeIn> top;
  std::optional<BorderEdgeIn> bottom;
  std::optional<BorderEdgeIn> left;
  std::optional<BorderEdgeIn> right;
  std::optional<BorderEdgeIn> between;
  std::optional<BorderEdgeIn> bar;
};

struct SpacingIn {
  std::optional<double> before;
  std::optional<double> after;
};

struct IndentIn {
  std::optional<double> left;
  std::optional<double> right;
  std::optional<double> first_line;
  std::optional<double> hanging;
};

struct TabStopIn {
  std::optional<std::string> val;
  std::optional<double> pos;
  std::optional<std::string> leader;
};

// The tracked change a list marker belongs to.
enum class ListMarkerRevisionIn : std::uint8_t { Ins, Del };

struct ParaAttrsIn {
  std::vector<HorizontalRule> horizontal_rules;
  OwnedBox<std::string> alignment;
  OwnedBox<SpacingIn> spacing;
  std::optional<bool> bidi;
  OwnedBox<std::string> shading;
  OwnedBox<IndentIn> indent;
  OwnedBox<ParaBordersIn> borders;
  OwnedBox<std::string> list_marker;
  std::optional<bool> list_marker_hidden;
  OwnedBox<std::string> list_marker_font_family;
  std::optional<double> list_marker_font_size;
  std::optional<bool> list_marker_bold;
  std::optional<bool> list_marker_italic;
  OwnedBox<std::string> list_marker_color;
  std::optional<ListMarkerRevisionIn> list_marker_revision;
  OwnedBox<std::string> default_font_family;
  std::optional<double> default_font_size;
  OwnedBox<std::vector<TabStopIn>> tabs;  // none and empty differ
  OwnedBox<RevisionInfoIn> p_pr_ins;
  OwnedBox<RevisionInfoIn> p_pr_del;
  std::optional<bool> auto_space_de;
  std::optional<bool> auto_space_dn;
};

struct ParagraphBlockIn {
  std::vector<SdtGroupIn> sdt_groups;
  json::Value id;  // as the layout input gave it, null included
  OwnedBox<std::string> para_id;
  std::vector<RunIn> runs;
  OwnedBox<ParaAttrsIn> attrs;
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
};

}  // namespace qo::build_input
