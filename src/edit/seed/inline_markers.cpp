/*
 * Reads inline content straight from JSON and lists markers for what it holds, in two separate
 * walks. collect_visible_runs goes down to the runs and has collect_run_markers judge their
 * content items; collect_raw_markers gathers texts that name source elements, handing the content
 * of inline controls to collect_control_content, which calls back into it. Both append to the
 * caller's vector in the order they meet the nodes and leave earlier entries alone. The visibility
 * markers are views of constants, so they do not depend on the JSON staying alive.
 */
#include "edit/seed/inline_markers.h"

#include "edit/seed/json_reading.h"
#include "edit/seed/seeder.h"
#include "edit/seed/seeding_helpers.h"

namespace qo::seed {
namespace {

using json::Value;

// Only direct children that are runs are read: a hyperlink inside an insertion, for instance, adds
// no marker.
void collect_child_runs(std::span<const Value> children, std::vector<std::string_view>& markers) {
  for (const Value& child : children)
    if (child.is_object() && type_of(child) == "run") collect_run_markers(child, markers);
}

// A missing or non-string `xml` is read as empty text, so a raw XML node still adds one entry.
std::string raw_xml_name_of(const Value& node) {
  const Value* xml = node.find("xml");
  return raw_xml_element_name(xml != nullptr && xml->is_string() ? xml->as_string() : std::string_view());
}

void collect_each(std::span<const Value> nodes, std::vector<std::string>& texts) {
  for (const Value& node : nodes) collect_raw_markers(node, texts);
}

// Directly inside a control, tracked changes are named and not entered: an insertion gives "w:ins"
// here, while collect_raw_markers goes into its content. An element without a type gives an empty
// text, a type not listed gives its own name, and bookmarks, comment ranges and equations give
// nothing.
void collect_control_content(const Value& element, std::vector<std::string>& texts) {
  const std::string_view type = type_of(element);
  if (type.empty()) {
    texts.emplace_back();
  } else if (type == "run" || type == "hyperlink" || type == "inlineSdt" || type == "simpleField" ||
             type == "complexField") {
    collect_raw_markers(element, texts);
  } else if (type == "insertion") {
    texts.emplace_back("w:ins");
  } else if (type == "deletion") {
    texts.emplace_back("w:del");
  } else if (type == "moveFrom" || type == "moveTo") {
    texts.push_back("w:" + std::string(type));
  } else if (type == "rawXml") {
    texts.push_back(raw_xml_name_of(element));
  } else if (type != "bookmarkStart" && type != "bookmarkEnd" && type != "commentRangeStart" &&
             type != "commentRangeEnd" && type != "mathEquation") {
    texts.emplace_back(type);
  }
}

}  // namespace

void collect_run_markers(const Value& run, std::vector<std::string_view>& markers) {
  for (const Value& item : array_member(run, "content")) {
    if (type_of(item) == "break") {
      const Value* kind = item.find("breakType");
      if (kind != nullptr && kind->is_string() && kind->as_string() == "page") {
        markers.push_back(kPageBreakMarker);
        continue;
      }
      if (kind != nullptr && kind->is_string() && kind->as_string() == "column") {
        markers.push_back(kColumnBreakMarker);
        continue;
      }
    }
    // Empty text leaves no marker, while items of other types, and breaks that are neither page
    // nor column, fall through to "visible". A run of "a", a page break and an empty text gives
    // "visible", "pageBreak".
    if (type_of(item) == "text") {
      const Value* text = item.find("text");
      if (text != nullptr && text->is_string() && !text->as_string().empty()) markers.push_back(kVisibleMarker);
      continue;
    }
    markers.push_back(kVisibleMarker);
  }
}

void collect_visible_runs(std::span<const Value> inlines, std::vector<std::string_view>& markers) {
  for (const Value& node : inlines) {
    const std::string_view type = type_of(node);
    if (type == "run") {
      collect_run_markers(node, markers);
    } else if (type == "insertion" || type == "deletion" || type == "moveFrom" || type == "moveTo" ||
               type == "simpleField") {
      collect_child_runs(array_member(node, "content"), markers);
    } else if (type == "hyperlink") {
      collect_child_runs(array_member(node, "children"), markers);
    } else if (type == "complexField") {
      // The runs of the field code count as well as those of the result, and come first.
      for (const Value& run : array_member(node, "fieldCode")) collect_run_markers(run, markers);
      for (const Value& run : array_member(node, "fieldResult")) collect_run_markers(run, markers);
    } else if (type == "inlineSdt") {
      // Controls are the one node type this walk recurses into, so nested controls are read in
      // place at any depth.
      collect_visible_runs(array_member(node, "content"), markers);
    } else if (type == "mathEquation") {
      markers.push_back(kVisibleMarker);
    }
  }
}

void collect_raw_markers(const Value& node, std::vector<std::string>& texts) {
  const std::string_view type = type_of(node);
  if (type == "run") {
    find_alternate_content_wrapper(array_member(node, "content"), texts);
  } else if (type == "rawXml") {
    texts.push_back(raw_xml_name_of(node));
  } else if (type == "insertion" || type == "deletion" || type == "moveFrom" || type == "moveTo" ||
             type == "simpleField") {
    collect_each(array_member(node, "content"), texts);
  } else if (type == "complexField") {
    // Only the result is searched; the field code adds no raw markers.
    collect_each(array_member(node, "fieldResult"), texts);
  } else if (type == "hyperlink") {
    // As in hyperlink_children, presence decides: `children` is not read once `structuredChildren`
    // exists, even if that is not an array.
    if (node.find("structuredChildren") != nullptr)
      collect_each(array_member(node, "structuredChildren"), texts);
    else
      collect_each(array_member(node, "children"), texts);
  } else if (type == "inlineSdt") {
    for (const Value& element : array_member(node, "content")) collect_control_content(element, texts);
  }
}

}  // namespace qo::seed
