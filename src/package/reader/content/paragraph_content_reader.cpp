/*
 * Turns the child elements of a paragraph, or of a container inside one, into a flat list of
 * content items in document order. read_paragraph_content collects the children and read_child
 * picks a reader for each by its local name; the reader appends to the walk's output or, while a
 * complex field is open, may hand its item to the innermost field. Content controls and tracked
 * changes call read_paragraph_content again one level deeper and then filter the result down to
 * what their own record holds. After the last child the fields still open are closed, and only
 * then do bookmarks and comment ranges get their offsets, because these count the text standing in
 * the finished output.
 */
#include "package/reader/content/paragraph_content_reader.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <variant>

#include "common/utf8.h"
#include "package/reader/content/element_records.h"
#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"
#include "package/reader/fields/complex_field_assembly.h"
#include "package/reader/content/element_searches.h"
#include "package/reader/fields/field_expansion.h"
#include "package/reader/content/inline_readers.h"
#include "package/reader/properties/property_children.h"
#include "package/reader/content/read_scratch.h"
#include "package/reader/properties/revision_readers.h"
#include "package/reader/properties/sdt_properties_reader.h"
#include "package/reader/fields/simple_field_reader.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
using Error = package::DocxParseError;

// The state of reading one container.
struct ContentWalk {
  const ReadContext& context;
  std::uint64_t depth;
  // True while reading inside w:del or w:moveFrom: read_run_child then renames the deleted text of
  // a run before it is read.
  bool deleted_context;
  // Must stay declared before `fields`, which is initialised from it: members are built in the
  // order of their declaration.
  ContentItems output;
  // The complex fields open at this point of the walk, innermost last. While `frames` is empty,
  // items go straight to the output.
  FieldAssembly fields;
  // Null when the caller does not ask where the runs went; the walk does not own the list.
  std::vector<RunPlacement>* placements;

  ContentWalk(const ReadContext& read_context, std::uint64_t walk_depth, bool deleted,
              std::vector<RunPlacement>* run_placements)
      : context(read_context),
        depth(walk_depth),
        deleted_context(deleted),
        fields{{}, output, read_context.budget, read_context.part_name},
        placements(run_placements) {}
};

// An item that joins the innermost open field when there is one, else the output.
[[gnu::noinline]] void route(ContentWalk& walk, model::InlineNode item, std::vector<model::Run> runs) {
  // `runs` matters only while a field is open; outside one the item goes out alone and the list is
  // dropped.
  if (walk.fields.frames.empty()) {
    walk.output.emplace_back(std::move(item));
  } else {
    // The frame gets the item and, beside it, the runs the item holds. The caller copies them out
    // beforehand, because the item itself is moved away here.
    walk.fields.frames.back().push_item(std::move(item), std::move(runs));
  }
}

// Copies the runs, since the nodes themselves are still handed on whole. It looks one level deep:
// a run inside a nested link or field is not found.
std::vector<model::Run> runs_among(const std::vector<model::InlineNode>& nodes) {
  std::vector<model::Run> runs;
  for (const model::InlineNode& node : nodes) {
    if (const auto* run = node.get_if<model::Run>()) runs.push_back(*run);
  }
  return runs;
}

// Outside any field most runs go to the output as read: read there, a run is not moved. One
// that opens a field is taken back out and goes to the field's frame.
package::ParseResult read_run_outside_fields(ContentWalk& walk, const XmlElement& element) {
  // The item is created at the end of the output and the run is filled there. This reference holds
  // only while the output is left alone: adding or removing items may end it.
  model::Run& run =
      std::get<model::InlineNode>(walk.output.emplace_back(std::in_place_type<model::InlineNode>))
          .value.emplace<model::Run>();
  if (auto read = read_run_with_objects_into(walk.context, element, run); !read) {
    // A failed read may leave the run half filled, so its item leaves the output before the error
    // goes up.
    walk.output.pop_back();
    return read;
  }
  if (!run_begins_field(run)) return {};
  // The move has to come before pop_back, which destroys the item that `run` refers to.
  model::Run opening = std::move(run);
  walk.output.pop_back();
  return apply_run_to_fields(std::move(opening), walk.fields);
}

package::ParseResult read_run_in_field(ContentWalk& walk, const XmlElement& element) {
  // With a field open the run belongs to the field's assembly and not to the output, so it is read
  // into a local record and moved on from there.
  model::Run run;
  if (auto read = read_run_with_objects_into(walk.context, element, run); !read) return read;
  return apply_run_to_fields(std::move(run), walk.fields);
}

// Nested content repeats the frames of the readers that recurse (fields, links, controls and
// tracked wrappers); the readers that never recurse keep their records in frames of their own.
[[gnu::noinline]] package::ParseResult read_run_child(ContentWalk& walk, const XmlElement& element) {
  // Holds the renamed copy for as long as `source` may refer to it. Outside a deleted context
  // nothing is copied and `source` is the element itself.
  std::optional<XmlElement> renamed;
  if (walk.deleted_context) renamed = rename_deleted_text(element);
  const XmlElement& source = renamed ? *renamed : element;
  // The index the run will have if it is appended as a plain item.
  const std::size_t before = walk.output.size();
  // Taken before the read, because the run may itself open a field and so change `frames`.
  const bool appended_plain = walk.fields.frames.empty();
  if (auto read = appended_plain ? read_run_outside_fields(walk, source)
                                 : read_run_in_field(walk, source);
      !read) {
    return read;
  }
  // The entry is added with or without an index, so the entries follow this container's own runs
  // one for one. Content controls and tracked changes read their content without a placement list,
  // and their runs are not entered.
  if (walk.placements) {
    // Points at the caller's element, not at the renamed copy, which ends with this call.
    RunPlacement placement{&element, std::nullopt};
    // The index is set only if the output grew and the new item is a run. With 3 items before it,
    // a plain run gets index 3. A run that opened a field was taken out again, so the size check
    // alone is not enough if something else has since been appended.
    if (appended_plain && walk.output.size() > before) {
      const auto* node = std::get_if<model::InlineNode>(&walk.output[before]);
      if (node && node->get_if<model::Run>()) placement.index = before;
    }
    walk.placements->push_back(placement);
  }
  return {};
}

// A tracked change holds runs and links. What else it wraps keeps its visible runs there, so
// its text stays in the views that show the change: a field its result, a simple field its
// content, a content control its content's runs and links.
void keep_visible_runs(model::InlineNode& node, std::vector<model::InlineNode>& kept) {
  // Runs and links are moved over whole, while fields and controls are opened and only their
  // contents go on. A node that matches no branch, such as a bookmark or an equation, is left out.
  if (node.get_if<model::Run>() || node.get_if<model::Hyperlink>()) {
    kept.push_back(std::move(node));
  } else if (const auto* field = node.get_if<model::ComplexField>()) {
    // The field is only read here, so its runs are copied; the control below is taken as mutable,
    // which lets its inner nodes be moved.
    for (const model::Run& run : field->field_result) kept.emplace_back(run);
  } else if (const auto* simple = node.get_if<model::SimpleField>()) {
    for (const model::Run& run : simple->content) kept.emplace_back(run);
  } else if (auto* control = node.get_if<model::InlineSdt>()) {
    // Recursion opens controls inside controls, and the kept nodes stay in document order.
    for (model::InlineNode& inner : control->content) keep_visible_runs(inner, kept);
  }
}

// Takes the items by value, so the nodes can be moved out of them. Range marks and comment ranges
// are not inline nodes and are dropped.
std::vector<model::InlineNode> keep_runs_and_links(ContentItems items) {
  std::vector<model::InlineNode> kept;
  for (model::ParagraphContent& item : items) {
    if (auto* node = std::get_if<model::InlineNode>(&item)) keep_visible_runs(*node, kept);
  }
  return kept;
}

// Builds the record of a control whose content has already been read, and appends it.
[[gnu::noinline]] void finish_inline_control(ContentWalk& walk, const XmlElement& element,
                                             ContentItems items) {
  model::Owned<model::InlineSdt> control;
  // The control holds inline nodes, not general content items, so what cannot stand inside it is
  // filtered out first.
  control->content = keep_field_content(std::move(items));
  control->properties = read_sdt_properties(xml::find_child(element, "w", "sdtPr"),
                                            xml::find_child(element, "w", "sdtEndPr"),
                                            &walk.context.theme);
  // Goes to the output even while a complex field is open: only runs and the children taken by
  // read_routed_child join a field.
  walk.output.emplace_back(model::InlineNode(std::move(control)));
}

package::ParseResult read_inline_control(ContentWalk& walk, const XmlElement& element) {
  const XmlElement* content = xml::find_child(element, "w", "sdtContent");
  // A control without w:sdtContent gives no item, and its properties go with it.
  if (content == nullptr) return {};
  // The added level is what bounds the recursion, since read_paragraph_content fails past the
  // nesting limit. A control does not change whether text is deleted, so the flag is passed on as
  // it is.
  auto items = read_paragraph_content(walk.context, *content, walk.depth + 1, walk.deleted_context);
  if (!items) return std::unexpected(std::move(items.error()));
  finish_inline_control(walk, element, std::move(*items));
  return {};
}

// Takes a local name without prefix. Insertions and deletions get a word of their own, while a
// move keeps the element's name, so "moveFrom" stays "moveFrom".
std::string tracked_type(std::string_view local) {
  if (local == "ins") return "insertion";
  if (local == "del") return "deletion";
  return std::string(local);  // moveFrom, moveTo
}

// Used both for a change wrapped around content and for a change found inside a link, so both give
// the same kind of item.
model::TrackedInline tracked_record(const XmlElement& element, std::vector<model::InlineNode> content) {
  model::TrackedInline tracked;
  tracked.type = tracked_type(xml::local_name(element.name));
  *tracked.info = read_tracked_change_info(element);
  tracked.content = std::move(content);
  return tracked;
}

[[gnu::noinline]] void finish_tracked_wrapper(ContentWalk& walk, const XmlElement& element,
                                              ContentItems items) {
  // The change is recorded even if nothing in it is kept; its content is then empty.
  walk.output.emplace_back(tracked_record(element, keep_runs_and_links(std::move(items))));
}

package::ParseResult read_tracked_wrapper(ContentWalk& walk, const XmlElement& element,
                                          std::string_view local) {
  // The flag comes from this wrapper's own name, not from the walk around it.
  const bool deleted = local == "del" || local == "moveFrom";
  auto items = read_paragraph_content(walk.context, element, walk.depth + 1, deleted);
  if (!items) return std::unexpected(std::move(items.error()));
  finish_tracked_wrapper(walk, element, std::move(*items));
  return {};
}

// An element that yields no numeric id gets 0, so the mark is kept. Such a mark cannot be told
// from one whose id really is 0.
double id_of(const XmlElement& element) { return element.attr_number("w", "id").value_or(0.0); }

// The pieces of a link that tracked changes split go out as those changes, each holding its
// piece of the link, like a change wrapped around a link.
[[gnu::noinline]] package::ParseResult route_hyperlink(ContentWalk& walk, const XmlElement& element) {
  auto pieces = read_hyperlink(walk.context, element, walk.depth + 1, walk.deleted_context);
  if (!pieces) return std::unexpected(std::move(pieces.error()));
  // The pieces come in document order and are sent on one by one, so that order carries over to
  // the items.
  for (HyperlinkPiece& piece : *pieces) {
    model::InlineNode link(model::Owned<model::Hyperlink>(std::move(piece.link)));
    // A piece inside a change goes to the output directly, even with a field open; the other
    // pieces go through route and may join the field.
    if (piece.change != nullptr) {
      std::vector<model::InlineNode> content;
      content.push_back(std::move(link));
      walk.output.emplace_back(tracked_record(*piece.change, std::move(content)));
      continue;
    }
    // The runs must be copied before the next line moves the link away. The pointer cannot be
    // null, as the node was built from a hyperlink just above.
    std::vector<model::Run> runs = runs_among(link.get_if<model::Hyperlink>()->children);
    route(walk, std::move(link), std::move(runs));
  }
  return {};
}

[[gnu::noinline]] package::ParseResult route_simple_field(ContentWalk& walk,
                                                          const XmlElement& element) {
  auto field = read_simple_field(walk.context, element, walk.depth + 1, walk.deleted_context);
  if (!field) return std::unexpected(std::move(field.error()));
  // Copied first, because the next line moves the field. An open complex field thus gets both the
  // simple field and its runs.
  std::vector<model::Run> runs = (*field)->content;
  route(walk, model::InlineNode(std::move(*field)), std::move(runs));
  return {};
}

[[gnu::noinline]] void route_bookmark(ContentWalk& walk, const XmlElement& element, bool start) {
  // Inside an open field the mark goes to the field's frame. The list of runs is empty because a
  // bookmark mark holds none.
  route(walk,
        start ? model::InlineNode(read_bookmark_start(element))
              : model::InlineNode(model::read_bookmark_end(element)),
        {});
}

// Children that join an open field: hyperlinks, simple fields and bookmark marks.
std::optional<package::ParseResult> read_routed_child(ContentWalk& walk, const XmlElement& element,
                                                      std::string_view local) {
  if (local == "hyperlink") return route_hyperlink(walk, element);
  if (local == "fldSimple") return route_simple_field(walk, element);
  if (local == "bookmarkStart" || local == "bookmarkEnd") {
    route_bookmark(walk, element, local == "bookmarkStart");
    return package::ParseResult{};
  }
  // No value tells read_child to try the other names. Any value ends the choice there, whether it
  // is success or an error.
  return std::nullopt;
}

// Marks and equations that always go to the output; false for any other name.
[[gnu::noinline]] bool read_output_child(ContentWalk& walk, const XmlElement& element, std::string_view local) {
  if (local == "oMath" || local == "oMathPara") {
    walk.output.emplace_back(model::InlineNode(read_math_equation(element)));
  } else if (local == "moveFromRangeStart" || local == "moveToRangeStart") {
    // A range start without a name gets an empty one, and the mark is still kept.
    walk.output.emplace_back(model::RangeStart{std::string(local), id_of(element),
                                               std::string(element.attr("w", "name").value_or(""))});
  } else if (local == "moveFromRangeEnd" || local == "moveToRangeEnd") {
    walk.output.emplace_back(model::RangeEnd{std::string(local), id_of(element)});
  } else if (local == "commentRangeStart" || local == "commentRangeEnd") {
    // Tells the context that a comment range was met, for a start and an end alike.
    walk.context.met_comment_range();
    // The offset is left empty here and filled by assign_positions once all children are read.
    walk.output.emplace_back(model::CommentRange{std::string(local), id_of(element), std::nullopt});
  } else {
    return false;
  }
  return true;
}

[[gnu::noinline]] void keep_foreign(ContentWalk& walk, const XmlElement& element) {
  // An element for which the capture gives nothing leaves no item; the rest are kept as raw XML at
  // their place among the other items.
  if (auto raw = capture_foreign_with_ordinal(element, walk.context.budget.record_source_ordinals)) {
    walk.output.emplace_back(model::InlineNode(model::Owned<model::RawInlineXml>(std::move(*raw))));
  }
}

package::ParseResult read_child(ContentWalk& walk, const XmlElement& element) {
  // Only the local name decides which reader is used; the prefix plays no part from here on.
  const std::string_view local = xml::local_name(element.name);
  if (same_name(local, "r")) return read_run_child(walk, element);
  // Before the names below: most paragraphs lead with their properties, which give no item.
  if (same_name(local, "pPr")) return {};
  // An optional that holds an error still counts as set, so a failed link or field returns here
  // and does not fall through to the names below.
  if (auto routed = read_routed_child(walk, element, local)) return *routed;
  if (local == "sdt") return read_inline_control(walk, element);
  if (local == "ins" || local == "del" || local == "moveFrom" || local == "moveTo") {
    return read_tracked_wrapper(walk, element, local);
  }
  if (read_output_child(walk, element, local)) return {};
  // These names have to be caught before keep_foreign, which would otherwise be given them to keep
  // as raw XML. They leave no trace in the content.
  if (local == "proofErr" || local == "permStart" || local == "permEnd") return {};
  keep_foreign(walk, element);
  return {};
}

// Counts UTF-16 code units, so a character outside the basic plane counts 2. Text "ab", a tab and
// one such character give 2 + 1 + 2 = 5. Breaks, drawings and other content count 0. The sums stop
// at the largest value instead of wrapping round.
std::uint64_t run_length(const model::Run& run) {
  std::uint64_t total = 0;
  for (const model::RunContent& item : run.content) {
    if (const auto* text = std::get_if<model::run_content::Text>(&item)) {
      total = saturating_add(total, utf16_length(text->text));
    } else if (const auto* instr = std::get_if<model::run_content::InstrText>(&item)) {
      total = saturating_add(total, utf16_length(instr->text));
    } else if (std::holds_alternative<model::run_content::Tab>(item) ||
               std::holds_alternative<model::run_content::Symbol>(item) ||
               std::holds_alternative<model::run_content::SoftHyphen>(item) ||
               std::holds_alternative<model::run_content::NoBreakHyphen>(item)) {
      total = saturating_add(total, 1);
    }
  }
  return total;
}

std::uint64_t runs_length(const std::vector<model::Run>& runs) {
  std::uint64_t total = 0;
  for (const model::Run& run : runs) total = saturating_add(total, run_length(run));
  return total;
}

// Works together with inline_text_length, which calls back here for a content control, so controls
// inside controls are measured to the bottom.
std::uint64_t nodes_length(const std::vector<model::InlineNode>& nodes) {
  std::uint64_t total = 0;
  for (const model::InlineNode& node : nodes) total = saturating_add(total, inline_text_length(node));
  return total;
}

// A link's runs count; its bookmark marks do not.
std::uint64_t link_length(const model::Hyperlink& link) {
  std::uint64_t total = 0;
  for (const model::InlineNode& node : link.children) {
    if (const auto* run = node.get_if<model::Run>()) total = saturating_add(total, run_length(*run));
  }
  return total;
}

// Must name the same kinds of item that assign_positions writes to. A kind missing here would get
// no offset when it stands after the last listed mark.
bool takes_position(const model::ParagraphContent& item) {
  if (std::holds_alternative<model::CommentRange>(item)) return true;
  const auto* node = std::get_if<model::InlineNode>(&item);
  return node != nullptr && (node->get_if<model::BookmarkStart>() || node->get_if<model::BookmarkEnd>());
}

// Gives top-level bookmarks and comment ranges their offset in the visible text. The text after
// the last of them is not measured: most paragraphs hold none, and then nothing is.
void assign_positions(ContentItems& items) {
  // Searching from the back finds the last mark. The base() of a reverse iterator is one past its
  // item, so `measured` ends with that mark: for run, mark, run it holds the first two items. With
  // no mark the search ends at rend, whose base() is begin, and the span is empty.
  const auto last = std::find_if(items.rbegin(), items.rend(), takes_position);
  const std::span<model::ParagraphContent> measured(items.begin(), last.base());
  // Text before a mark moves it, and the mark itself takes no room: a run "abc", a bookmark start,
  // a run "de" and the bookmark end give offsets 3 and 5.
  std::uint64_t offset = 0;
  for (model::ParagraphContent& item : measured) {
    if (auto* node = std::get_if<model::InlineNode>(&item)) {
      if (auto* start = node->get_if<model::BookmarkStart>()) {
        start->position = model::ContentPosition{static_cast<double>(offset)};
      } else if (auto* end = node->get_if<model::BookmarkEnd>()) {
        end->position = model::ContentPosition{static_cast<double>(offset)};
      } else {
        offset = saturating_add(offset, inline_text_length(*node));
      }
    } else if (auto* range = std::get_if<model::CommentRange>(&item)) {
      range->offset = static_cast<double>(offset);
    } else if (auto* tracked = std::get_if<model::TrackedInline>(&item)) {
      // The text of a change counts whatever its type, so a mark standing after deleted text is
      // moved on by that text too.
      offset = saturating_add(offset, nodes_length(tracked->content));
    }
  }
}

}  // namespace

std::expected<ContentItems, Error> read_paragraph_content(const ReadContext& context,
                                                          const XmlElement& container,
                                                          std::uint64_t depth,
                                                          bool deleted_context,
                                                          std::vector<RunPlacement>* placements) {
  // A depth equal to the limit is still read. The test comes before any work on the container, so
  // nesting that is too deep stops here.
  if (depth > context.budget.limits.nestingDepth) {
    return std::unexpected(package::resource_limit_error("nestingDepth", context.part_name));
  }
  ContentWalk walk(context, depth, deleted_context, placements);
  // Must live until the loop is done, since `children` refers to the list it holds. A context
  // without scratch storage gives it null.
  ScratchLease<const XmlElement*> lease(context.scratch ? &context.scratch->elements : nullptr);
  const std::vector<const XmlElement*>& children = lease.items();
  collect_block_children(container, false, lease.items());
  // Most children give one item; the paragraph's properties give none.
  const bool leads_with_properties =
      !children.empty() && same_name(xml::local_name(children.front()->name), "pPr");
  // Only an estimate: 5 children led by properties reserve room for 4 items, yet a link split by
  // changes may give more and a run inside a field none. The subtraction cannot wrap, because the
  // flag is set only for a list that is not empty.
  walk.output.reserve(children.size() - (leads_with_properties ? 1 : 0));
  // The first child that fails ends the read, and the items gathered so far are dropped with the
  // walk.
  for (const XmlElement* child : children) {
    if (auto read = read_child(walk, *child); !read) return std::unexpected(std::move(read.error()));
  }
  // Has to come before assign_positions: a field with no end among the children is still open
  // here, and the offsets must count the output as it stands after closing.
  if (auto closed = close_open_fields(walk.fields); !closed) {
    return std::unexpected(std::move(closed.error()));
  }
  // Nested containers run this too, with offsets counted from their own start. Controls and
  // tracked changes then filter those marks out, so the numbers do not reach the paragraph.
  assign_positions(walk.output);
  // The explicit move is needed: a member of a local object is not moved by a plain return, and
  // the whole list would be copied.
  return std::move(walk.output);
}

XmlElement rename_deleted_text(const XmlElement& run) {
  XmlElement copy = run;
  // A list of pending elements takes the place of recursion, so deep markup does not deepen the
  // call stack. The order of visits does not matter, as each name is changed on its own.
  std::vector<XmlElement*> pending{&copy};
  while (!pending.empty()) {
    XmlElement* element = pending.back();
    pending.pop_back();
    const std::string_view local = xml::local_name(element->name);
    // The prefix with its colon is kept. "w:delText" has 9 characters and its local name 7, so the
    // first 2 stay and the new name is "w:t".
    const std::size_t prefix_length = element->name.size() - local.size();
    if (local == "delText") {
      element->name = std::string(element->name.substr(0, prefix_length)) + "t";
    } else if (local == "delInstrText") {
      element->name = std::string(element->name.substr(0, prefix_length)) + "instrText";
    }
    for (xml::XmlNode& child : element->children) {
      // The pointers stay valid while they wait, because the loop changes names but not the child
      // lists.
      if (XmlElement* child_element = child.as_element()) pending.push_back(child_element);
    }
  }
  return copy;
}

std::uint64_t inline_text_length(const model::InlineNode& node) {
  if (const auto* run = node.get_if<model::Run>()) return run_length(*run);
  if (const auto* link = node.get_if<model::Hyperlink>()) return link_length(*link);
  if (const auto* field = node.get_if<model::SimpleField>()) return runs_length(field->content);
  if (const auto* field = node.get_if<model::ComplexField>()) return runs_length(field->field_result);
  if (const auto* control = node.get_if<model::InlineSdt>()) return nodes_length(control->content);
  if (const auto* equation = node.get_if<model::MathEquation>()) {
    return equation->plain_text ? utf16_length(*equation->plain_text) : 0;
  }
  // Bookmarks, raw XML and other nodes not named above take no room in the text.
  return 0;
}

// Unlike keep_runs_and_links, this keeps fields, controls and equations whole instead of opening
// them. Bookmarks, raw XML and items that are not inline nodes are dropped, and the rest keep
// their order.
std::vector<model::InlineNode> keep_field_content(ContentItems items) {
  std::vector<model::InlineNode> kept;
  for (model::ParagraphContent& item : items) {
    auto* node = std::get_if<model::InlineNode>(&item);
    if (node == nullptr) continue;
    if (node->get_if<model::Run>() || node->get_if<model::Hyperlink>() ||
        node->get_if<model::SimpleField>() || node->get_if<model::ComplexField>() ||
        node->get_if<model::InlineSdt>() || node->get_if<model::MathEquation>()) {
      kept.push_back(std::move(*node));
    }
  }
  return kept;
}

}  // namespace qo::reader
