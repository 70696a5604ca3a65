#pragma once
// Whether a paragraph is a heading, at which outline level, and on what authority: its own
// level, the level recorded with its original formatting, its style's level, the document
// defaults' level, or a built-in heading style id.
#include <optional>
#include <string>

#include "common/json/object.h"
#include "common/json/value.h"
#include "edit/crdt/any.h"
#include "edit/structured/heading_info.h"

namespace qo::structured {

// The outline levels a paragraph's attributes record.
struct ParagraphOutline {
  std::optional<double> attribute_level;          // "outlineLevel"
  std::optional<double> formatting_record_level;  // "outlineLevel" inside "_originalFormatting"
  std::optional<std::string> p_style;             // "pStyle"
  friend bool operator==(const ParagraphOutline&, const ParagraphOutline&) = default;
};

// The styles the export reads levels from. Only a style's own "pPr" is read; no inheritance.
struct OutlineStyleSheet {
  json::Object styles;  // style id to style object
  std::optional<std::string> default_paragraph_style;
  json::Value document_defaults;
};

ParagraphOutline paragraph_outline_level(const crdt::AnyMap& attributes);
// The same from the attributes "outlineLevel", "_originalFormatting" and "pStyle", each null when
// absent.
ParagraphOutline paragraph_outline_level(const crdt::Any* outline_level, const crdt::Any* original_formatting,
                                         const crdt::Any* p_style);

// Absent when the paragraph is not a heading: no level from any source, or one that is not a
// whole number from 0 to 8.
std::optional<HeadingInfo> style_outline_level(const ParagraphOutline& outline, const OutlineStyleSheet* sheet);

}  // namespace qo::structured
