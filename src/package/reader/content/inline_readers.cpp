/*
 * Turns hyperlinks, runs with their drawings, equations and bookmark starts into model nodes.
 * read_hyperlink reads the link's attributes first, then read_link_children sorts its children
 * into stretches, and each stretch that is kept becomes a piece with those same attributes.
 * Content controls and simple fields inside a link go to the paragraph and field readers one depth
 * further down, while nested links and tracked changes recurse under the budget's nestingDepth. An
 * error from a nested reader ends the read and is handed up; an element with no reader here is
 * left out.
 */
#include "package/reader/content/inline_readers.h"

#include <algorithm>
#include <string>

#include "common/ascii.h"
#include "package/reader/content/element_records.h"
#include "model/field.h"
#include "model/inline_sdt.h"
#include "package/reader/drawing/support/drawing_read_context.h"
#include "package/reader/drawing/run_drawings.h"
#include "package/reader/content/element_searches.h"
#include "package/reader/content/paragraph_content_reader.h"
#include "package/reader/properties/property_lookup.h"
#include "package/reader/content/run_reader.h"
#include "package/reader/properties/sdt_properties_reader.h"
#include "package/reader/fields/simple_field_reader.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// Caps the elements read at one link level, counted after wrappers are looked through. Elements
// past the cap are left out without an error, so of 10001 children the last is not read. A nested
// link or tracked change starts a count of its own.
constexpr std::size_t kMaxLinkChildren = 10000;

std::optional<std::string> cut_nonempty(const XmlElement& element, std::string_view attribute,
                                        std::size_t count) {
  // An attribute that is present but empty counts as absent, so an empty anchor does not become
  // the bare href "#".
  const auto value = element.attr("w", attribute);
  if (!value || value->empty()) return std::nullopt;
  return cut_to_scalars(*value, count);
}

// Has three outcomes: true, false, and none for a missing attribute or another spelling. The match
// is exact, so "True" and "on" both give none.
std::optional<bool> history_flag(const XmlElement& link) {
  const auto value = link.attr("w", "history");
  if (!value) return std::nullopt;
  if (*value == "true" || *value == "1") return true;
  if (*value == "false" || *value == "0") return false;
  return std::nullopt;
}

// Tests the shape of a scheme: a letter, then letters, digits, plus, minus or dot. "mailto" passes
// and "docs/a" does not, so the colon in "docs/a:b" ends no scheme. The casts matter because
// isalpha and isalnum are undefined for negative char values other than EOF.
bool inline_readers_is_scheme(std::string_view text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// Gives none for an unknown id, an empty target or a target that screening rejects; read_hyperlink
// then falls back to the anchor.
std::optional<std::string> relationship_href(const ReadContext& context, const std::string& id) {
  const model::Relationship* relationship = context.relationships.find(id);
  if (relationship == nullptr || relationship->target.empty()) return std::nullopt;
  return screen_link_target(relationship->target);
}

// Fails on a w:fldSimple nested too deep below the link, directly or in a content control.
package::ParseResult check_field_depths(const ReadContext& context,
                                        const std::vector<const XmlElement*>& children) {
  std::size_t visited = 0;
  for (const XmlElement* element : children) {
    if (visited++ == kMaxLinkChildren) break;
    const std::string_view local = xml::local_name(element->name);
    if (local == "fldSimple") {
      if (auto checked = check_simple_field_depth(*element, context, 0); !checked) return checked;
    } else if (local == "sdt") {
      const XmlElement* content = xml::find_child(*element, "w", "sdtContent");
      if (content == nullptr) continue;
      // Each control has its own count, separate from that of the link's children, and text nodes
      // do not add to it.
      std::size_t inner = 0;
      for (const xml::XmlNode& node : content->children) {
        const XmlElement* field = node.as_element();
        if (field == nullptr) continue;
        if (inner++ == kMaxLinkChildren) break;
        if (xml::local_name(field->name) != "fldSimple") continue;
        if (auto checked = check_simple_field_depth(*field, context, 0); !checked) return checked;
      }
    }
  }
  return {};
}

// A link's children nest through its fields and controls; what does not nest is read in frames
// of its own, so a level of nesting keeps no record on the stack.
[[gnu::noinline]] std::expected<std::optional<model::InlineNode>, package::DocxParseError> read_link_run(
    const ReadContext& context, const XmlElement& element, bool deleted_context) {
  // Holds the element made by rename_deleted_text for as long as the run is being read from it;
  // outside a deletion the source element is read directly and nothing is built.
  std::optional<XmlElement> renamed;
  if (deleted_context) renamed = rename_deleted_text(element);
  auto run = read_run_with_objects(context, renamed ? *renamed : element);
  if (!run) return std::unexpected(std::move(run.error()));
  return model::InlineNode(std::move(*run));
}

[[gnu::noinline]] model::InlineNode link_control(const XmlElement& element, ContentItems items) {
  model::Owned<model::InlineSdt> control;
  control->content = keep_field_content(std::move(items));
  control->properties = read_sdt_properties(xml::find_child(element, "w", "sdtPr"),
                                             xml::find_child(element, "w", "sdtEndPr"), nullptr);
  return model::InlineNode(std::move(control));
}

[[gnu::noinline]] model::InlineNode link_equation(const XmlElement& element) {
  return model::InlineNode(read_math_equation(element));
}

// Picks a reader by local name, whatever the prefix. An empty optional means the element adds
// nothing and the link goes on, while an error stops the whole link. Controls and fields pass
// depth + 1 on because their content can nest again.
std::expected<std::optional<model::InlineNode>, package::DocxParseError> read_link_child(
    const ReadContext& context, const XmlElement& element, std::uint64_t depth, bool deleted_context) {
  const std::string_view local = xml::local_name(element.name);
  if (local == "r") return read_link_run(context, element, deleted_context);
  if (local == "sdt") {
    const XmlElement* content = xml::find_child(element, "w", "sdtContent");
    if (content == nullptr) return std::nullopt;
    auto items = read_paragraph_content(context, *content, depth + 1, deleted_context);
    if (!items) return std::unexpected(std::move(items.error()));
    return link_control(element, std::move(*items));
  }
  if (local == "oMath" || local == "oMathPara") return link_equation(element);
  if (local == "fldSimple") {
    auto field = read_simple_field(context, element, depth + 1, deleted_context);
    if (!field) return std::unexpected(std::move(field.error()));
    return model::InlineNode(std::move(*field));
  }
  if (local == "bookmarkEnd") return model::InlineNode(model::read_bookmark_end(element));
  if (local == "bookmarkStart") return model::InlineNode(read_bookmark_start(element));
  return std::nullopt;
}

// These are the kinds that fill_link_children puts in `children`; equations, fields and controls
// appear only in `structured_children`.
bool is_plain_link_child(const model::InlineNode& node) {
  return node.get_if<model::Run>() || node.get_if<model::BookmarkStart>() ||
         node.get_if<model::BookmarkEnd>();
}

// One stretch of a link's children: the whole link, or, where tracked changes stand inside it,
// the stretches outside them and the content of each change.
struct LinkStretch {
  const XmlElement* change = nullptr;  // the w:ins, w:del, w:moveFrom or w:moveTo, or null
  std::vector<model::InlineNode> items;
};

bool is_tracked_wrapper(std::string_view local) {
  return local == "ins" || local == "del" || local == "moveFrom" || local == "moveTo";
}

// Reads the children of `link` (through the wrappers of story content) onto the last stretch. A
// link nested in it adds its own children in its place, so its text is part of the outer link,
// whose attributes stand. A tracked change in it opens a stretch of its own, and the stretch
// after it; a change inside a change is left out, as in a paragraph.
package::ParseResult read_link_children(const ReadContext& context, const XmlElement& link,
                                        std::uint64_t depth, bool deleted_context,
                                        std::vector<LinkStretch>& stretches) {
  // Controls are not unwrapped here, so that read_link_child can keep each one as a control with
  // its properties.
  const std::vector<const XmlElement*> children = collect_block_children(link, false);
  // Checked before the loop, so a field nested too deep fails the link before items are read at
  // this level.
  if (auto checked = check_field_depths(context, children); !checked) return checked;
  std::size_t visited = 0;
  for (const XmlElement* element : children) {
    if (visited++ == kMaxLinkChildren) break;
    const std::string_view local = xml::local_name(element->name);
    const bool nests = local == "hyperlink" || is_tracked_wrapper(local);
    // Only elements that recurse here are tested against the limit. With a limit of 3 and a depth
    // of 3, a nested link fails while a run beside it is still read.
    if (nests && depth + 1 > context.budget.limits.nestingDepth) {
      return std::unexpected(package::resource_limit_error("nestingDepth", context.part_name));
    }
    if (local == "hyperlink") {
      auto nested = read_link_children(context, *element, depth + 1, deleted_context, stretches);
      if (!nested) return nested;
      continue;
    }
    if (is_tracked_wrapper(local)) {
      // The last stretch belongs to a change only while that change's own children are being read,
      // so a non-null `change` means this one is nested in it, possibly through an inner link.
      if (stretches.back().change != nullptr) continue;
      // A push may move the stretches, which is why the code asks for back() each time and keeps
      // no reference. A run, an insertion and a run give three stretches: outside, insertion,
      // outside.
      stretches.push_back({element, {}});
      const bool deleted = local == "del" || local == "moveFrom";
      auto changed = read_link_children(context, *element, depth + 1, deleted, stretches);
      if (!changed) return changed;
      // Opens a stretch outside the change, so that the siblings that follow are not attributed to
      // it.
      stretches.push_back({});
      continue;
    }
    auto item = read_link_child(context, *element, depth, deleted_context);
    if (!item) return std::unexpected(std::move(item.error()));
    if (*item) stretches.back().items.push_back(std::move(**item));
  }
  return {};
}

// Fills `children` with copies of the plain items, then moves the full list into
// `structured_children` if it holds anything but runs. The copying has to come first, since the
// move empties the source. Two runs leave `structured_children` unset; a run and a field give one
// child and two structured children.
void fill_link_children(model::Hyperlink& hyperlink, std::vector<model::InlineNode> structured) {
  for (const model::InlineNode& node : structured) {
    if (is_plain_link_child(node)) hyperlink.children.push_back(node);
  }
  for (const model::InlineNode& node : structured) {
    if (!node.get_if<model::Run>()) {
      // The loop must end here, because the vector it walks has just been moved from.
      hyperlink.structured_children = std::move(structured);
      break;
    }
  }
}

}  // namespace

// Tabs and line breaks are dropped, then leading characters up to the space, and the scheme is
// looked for in what remains. That copy serves only the test: an accepted target is returned as it
// was written.
std::optional<std::string> screen_link_target(std::string_view target) {
  std::string cleaned;
  for (char c : target) {
    if (c != '\t' && c != '\n' && c != '\r') cleaned.push_back(c);
  }
  std::size_t start = 0;
  while (start < cleaned.size() && static_cast<unsigned char>(cleaned[start]) < 0x21) ++start;
  cleaned.erase(0, start);
  if (cleaned.empty()) return std::nullopt;
  const std::size_t colon = cleaned.find(':');
  if (colon != std::string::npos && colon > 0 && inline_readers_is_scheme(std::string_view(cleaned).substr(0, colon))) {
    const std::string scheme = ascii_lower(std::string_view(cleaned).substr(0, colon));
    const bool allowed = scheme == "http" || scheme == "https" || scheme == "mailto" ||
                         scheme == "tel" || scheme == "ftp";
    if (!allowed) return std::nullopt;
  }
  return std::string(target);
}

std::expected<std::vector<HyperlinkPiece>, package::DocxParseError> read_hyperlink(
    const ReadContext& context, const XmlElement& link, std::uint64_t depth, bool deleted_context) {
  if (depth > context.budget.limits.nestingDepth) {
    return std::unexpected(package::resource_limit_error("nestingDepth", context.part_name));
  }
  model::Hyperlink hyperlink;
  if (const auto id = link.attr("r", "id")) hyperlink.r_id = std::string(*id);
  if (hyperlink.r_id) hyperlink.href = relationship_href(context, *hyperlink.r_id);
  hyperlink.anchor = cut_nonempty(link, "anchor", 1024);
  // The relationship's target comes first, and the anchor supplies the href only when there is
  // none: an anchor of "Intro" gives "#Intro". The anchor itself is kept in both cases.
  if (!hyperlink.href && hyperlink.anchor) hyperlink.href = "#" + *hyperlink.anchor;
  hyperlink.tooltip = cut_nonempty(link, "tooltip", 2048);
  hyperlink.target = cut_nonempty(link, "tgtFrame", 255);
  hyperlink.history = history_flag(link);
  hyperlink.doc_location = cut_nonempty(link, "docLocation", 2048);
  // Starts with one stretch outside any change, because read_link_children appends to back() and
  // needs one to exist.
  std::vector<LinkStretch> stretches(1);
  if (auto read = read_link_children(context, link, depth, deleted_context, stretches); !read) {
    return std::unexpected(std::move(read.error()));
  }
  std::vector<HyperlinkPiece> pieces;
  // Each tracked change that is entered adds two stretches, so a single one means none was met.
  // The link then makes one piece even when it has no items.
  if (stretches.size() == 1) {
    fill_link_children(hyperlink, std::move(stretches.front().items));
    pieces.push_back({std::move(hyperlink), nullptr});
    return pieces;
  }
  // A link split by changes: empty stretches outside the changes make no piece.
  for (LinkStretch& stretch : stretches) {
    if (stretch.change == nullptr && stretch.items.empty()) continue;
    // The attributes are copied into each piece while the shared link still has no children, so a
    // piece holds only the items of its own stretch. A change without items still makes a piece.
    HyperlinkPiece& piece = pieces.emplace_back(HyperlinkPiece{hyperlink, stretch.change});
    fill_link_children(piece.link, std::move(stretch.items));
  }
  return pieces;
}

std::expected<model::Run, package::DocxParseError> read_run_with_objects(const ReadContext& context,
                                                                         const XmlElement& run) {
  model::Run read;
  if (auto done = read_run_with_objects_into(context, run, read); !done) {
    return std::unexpected(std::move(done.error()));
  }
  return read;
}

package::ParseResult read_run_with_objects_into(const ReadContext& context, const XmlElement& run,
                                                model::Run& read) {
  // Runs before the drawing reader, which works on the placeholders this call leaves in `read`.
  read_direct_run_into(std::span(run.children), &context.theme, read, context.run_properties);
  // Each drawing object among the run's children left a placeholder in its content; most runs
  // hold none, and then there is nothing for the drawing reader to read.
  const bool holds_placeholder = std::ranges::any_of(read.content, [](const model::RunContent& item) {
    return std::holds_alternative<model::run_content::OpaqueDrawing>(item);
  });
  if (!holds_placeholder) return {};
  DrawingReadContext drawing_context = DrawingReadContext::of(context);
  return read_run_drawings(read, run, drawing_context);
}

model::MathEquation read_math_equation(const XmlElement& element) {
  model::MathEquation equation;
  // Only the outer element decides the display: oMathPara gives "block", and the other name sent
  // here, oMath, gives "inline".
  equation.display = xml::local_name(element.name) == "oMathPara" ? "block" : "inline";
  equation.omml_xml = element.to_xml_string();
  std::string text;
  append_t_texts(element, text);
  // An equation without text leaves `plain_text` unset instead of storing an empty string.
  if (!text.empty()) equation.plain_text = std::move(text);
  return equation;
}

model::BookmarkStart read_bookmark_start(const XmlElement& element) {
  model::BookmarkStart start;
  // A missing id becomes 0 and a missing name an empty string, while the column bounds stay unset
  // when absent, so a bookmark without columns differs from one that starts at column 0.
  start.id = element.attr_number("w", "id").value_or(0.0);
  start.name = std::string(element.attr("w", "name").value_or(""));
  start.col_first = element.attr_number("w", "colFirst");
  start.col_last = element.attr_number("w", "colLast");
  return start;
}

}  // namespace qo::reader
