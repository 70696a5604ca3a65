#pragma once
// Vertical spacing and indentation of a layout-input paragraph. Every member is optional:
// absent is distinct from zero and from false.
#include <optional>
#include <string>

namespace qo::layout {

struct ParagraphSpacing {
  std::optional<double> before_lines;
  std::optional<double> after_lines;
  std::optional<double> before;  // pixels; the paginator adds it above the paragraph
  std::optional<double> after;   // pixels; the paginator adds it below the paragraph
  std::optional<double> line;
  std::optional<std::string> line_unit;
  std::optional<std::string> line_rule;

  bool operator==(const ParagraphSpacing&) const = default;
};

// Which spacing values were set on the paragraph itself.
struct SpacingExplicit {
  std::optional<bool> before;
  std::optional<bool> after;

  bool operator==(const SpacingExplicit&) const = default;
};

struct ParagraphIndent {
  std::optional<double> left;
  std::optional<double> right;
  std::optional<double> first_line;
  std::optional<double> hanging;

  bool operator==(const ParagraphIndent&) const = default;
};

}  // namespace qo::layout
