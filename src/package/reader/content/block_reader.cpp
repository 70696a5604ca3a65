/*
 * Turns the children of a story container into model blocks: paragraphs, equations, tables,
 * content controls and captured foreign XML. read_block_content selects the children and feeds
 * them to a BlockContentReader, whose add scans a block for fields, counts it, reads it and
 * records its fields, and whose finish closes the spans. Content controls come back into
 * read_block_content one level deeper. All levels share the context's budget, scratch buffers and
 * field_chars_ruled_out flag, and errors travel up as returned values.
 */
#include "package/reader/content/block_reader.h"

#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "model/table.h"
#include "package/reader/content/content_wrappers.h"
#include "package/reader/drawing/shapes/text_box_reader.h"
#include "package/reader/content/element_searches.h"
#include "package/reader/fields/field_spans.h"
#include "package/reader/content/inline_readers.h"
#include "package/reader/content/paragraph_reader.h"
#include "package/reader/content/read_scratch.h"
#include "package/reader/properties/sdt_properties_reader.h"
#include "package/reader/content/subtree_walks.h"
#include "package/reader/content/table_reader.h"
#include "package/reader/content/text_box_sites.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
using Error = package::DocxParseError;
using Blocks = std::vector<model::BlockContent>;

// What the readers of one block need from the reader that met it. It only refers to the context,
// so it must not outlive it.
struct BlockWalk {
  const ReadContext& context;
  std::uint64_t depth;
  bool in_header_footer;
};

package::ParseResult read_story_paragraph(const BlockWalk& walk, const XmlElement& element,
                                          model::Paragraph& paragraph) {
  // read_paragraph_into fills this list, which is then used to find the drawings that hold text
  // boxes. The buffer is borrowed from the scratch when the context has one.
  ScratchLease<RunPlacement> lease(walk.context.scratch ? &walk.context.scratch->placements : nullptr);
  std::vector<RunPlacement>& placements = lease.items();
  placements.reserve(element.children.size());
  auto read = read_paragraph_into(walk.context, element, walk.depth, walk.in_header_footer,
                                  paragraph, &placements);
  // Returns a failure as it is, and also ends early for a paragraph without content, which has no
  // place for a text box to belong to.
  if (!read || paragraph.content.empty()) return read;
  for (const TextBoxSite& site : find_text_box_sites(placements, paragraph.content.size())) {
    if (auto box = read_text_box(walk.context, paragraph, *site.drawing, site.content_index,
                                 walk.depth);
        !box) {
      return std::unexpected(std::move(box.error()));
    }
  }
  return {};
}

package::ParseResult read_equation_block(const BlockWalk& walk, const XmlElement& element,
                                         model::Paragraph& paragraph) {
  // An equation standing as a block is kept in a paragraph of its own, so it costs one paragraph
  // in addition to the block that add has counted.
  if (auto counted = walk.context.budget.count_paragraph(walk.context.part_name); !counted) {
    return counted;
  }
  model::MathEquation equation;
  equation.display = xml::local_name(element.name) == "oMathPara" ? "block" : "inline";
  equation.omml_xml = element.to_xml_string();
  std::string text;
  append_text(element, text);
  // Left unset, not empty, when the equation holds no text.
  if (!text.empty()) equation.plain_text = std::move(text);
  paragraph.content.emplace_back(model::InlineNode(std::move(equation)));
  return {};
}

// Blocks nest (tables and content controls hold blocks), so the functions a level of nesting
// keeps on the stack hold no record: each record is filled where it finally lives, and the
// readers of everything around the nested content run in functions of their own.

[[gnu::noinline]] void read_control_properties(const BlockWalk& walk, const XmlElement& element,
                                               model::BlockSdt& control) {
  control.properties = read_sdt_properties(xml::find_child(element, "w", "sdtPr"),
                                           xml::find_child(element, "w", "sdtEndPr"),
                                           &walk.context.theme);
}

// The record of a new control. Out of line: unshare's copy of a shared record would otherwise
// take room in the frame that every level of nesting keeps.
[[gnu::noinline]] model::BlockSdt& control_record(model::Shared<model::BlockSdt>& handle) {
  return handle.unshare();
}

std::expected<model::BlockContent, Error> read_block_control(const BlockWalk& walk,
                                                             const XmlElement& element) {
  // Tested before anything is read, so it also applies to a control without sdtContent. With a
  // limit of 3, a control at depth 2 passes, while one at depth 3 fails because its content would
  // be at 4.
  if (walk.depth + 1 > walk.context.budget.limits.nestingDepth) {
    return std::unexpected(package::resource_limit_error("nestingDepth", walk.context.part_name));
  }
  model::Shared<model::BlockSdt> handle;
  // Refers into the record that handle owns, so handle must stay in place until the return moves
  // it out.
  model::BlockSdt& control = control_record(handle);
  if (const XmlElement* content = xml::find_child(element, "w", "sdtContent")) {
    auto blocks = read_block_content(walk.context, *content, walk.depth + 1, walk.in_header_footer);
    if (!blocks) return std::unexpected(std::move(blocks.error()));
    control.content = std::move(*blocks);
  }
  read_control_properties(walk, element, control);
  return model::BlockContent(std::move(handle));
}

[[gnu::noinline]] std::expected<model::BlockContent, Error> read_paragraph_block(
    const BlockWalk& walk, const XmlElement& element, const BlockFieldScan& scan) {
  // Read in the box it is kept in, so the record is never moved.
  model::Shared<model::Paragraph> handle;
  model::Paragraph& paragraph = handle.unshare();
  auto read = xml::local_name(element.name) == "p" ? read_story_paragraph(walk, element, paragraph)
                                                   : read_equation_block(walk, element, paragraph);
  if (!read) return std::unexpected(std::move(read.error()));
  // Needs the finished paragraph, and must run before the handle is moved into the result, since
  // paragraph refers into it.
  remove_lone_field_ends(paragraph, scan);
  return model::BlockContent(std::move(handle));
}

std::expected<model::BlockContent, Error> read_table_block(const BlockWalk& walk,
                                                           const XmlElement& element) {
  // The depth is passed unchanged; it rises by one for the cells, not for the table itself.
  auto table = read_table(walk.context, element, walk.depth, walk.in_header_footer);
  if (!table) return std::unexpected(std::move(table.error()));
  return model::BlockContent(std::move(*table));
}

std::expected<model::BlockContent, Error> read_block(const BlockWalk& walk,
                                                     const XmlElement& element,
                                                     const BlockFieldScan& scan) {
  const std::string_view local = xml::local_name(element.name);
  if (local == "p" || local == "oMath" || local == "oMathPara") {
    return read_paragraph_block(walk, element, scan);
  }
  if (local == "tbl") return read_table_block(walk, element);
  // Whatever else is_block_element accepts is read as a content control. A further kind of block
  // needs its own branch above this line.
  return read_block_control(walk, element);
}

}  // namespace

// As collect_block_children goes through the child.
package::ParseResult BlockContentReader::add_child(const XmlElement& child) {
  // Three outcomes: none means the child is no wrapper and is read itself, null means a wrapper
  // with nothing to read, and a pointer names the element whose block children stand in for it.
  const std::optional<const XmlElement*> inner = content_in_place_of(child);
  if (!inner) return add(child);
  if (*inner == nullptr) return {};
  ScratchLease<const XmlElement*> children(context_.scratch ? &context_.scratch->elements : nullptr);
  collect_block_children(**inner, false, children.items());
  for (const XmlElement* element : children.items()) {
    if (auto added = add(*element); !added) return added;
  }
  return {};
}

package::ParseResult BlockContentReader::add_child_without_field_chars(const XmlElement& child) {
  // What add sets for a block whose search found no field character, for the whole child.
  const bool ruled_out = context_.field_chars_ruled_out;
  context_.field_chars_ruled_out = true;
  auto added = add_child(child);
  // Put back before the result is returned, failed or not, because the context is shared with the
  // caller and with the siblings still to be read.
  context_.field_chars_ruled_out = ruled_out;
  return added;
}

package::ParseResult BlockContentReader::add(const XmlElement& element) {
  package::ParseBudget& budget = context_.budget;
  // Foreign elements are neither scanned for fields nor counted as blocks. When the capture yields
  // nothing, the element is passed over without an error.
  if (!is_block_element(element.name)) {
    if (auto raw = capture_foreign_with_ordinal(element, budget.record_source_ordinals)) {
      blocks_.emplace_back(model::Shared<model::RawInlineXml>::make(std::move(*raw)));
    }
    return {};
  }
  const bool ruled_out = context_.field_chars_ruled_out;
  const BlockFieldScan scan = ruled_out ? BlockFieldScan{} : scan_block_fields(element, fields_);
  if (auto counted = budget.count_block(context_.part_name); !counted) return counted;
  // Spares nested blocks a search that has already covered them: for a table without field
  // characters, its scan is the only one, and the paragraphs in its cells are not searched again.
  context_.field_chars_ruled_out = !scan.met_field_char;
  auto block = read_block(BlockWalk{context_, depth_, in_header_footer_}, element, scan);
  // Restored ahead of the error check so that a failed block cannot leave its setting behind.
  context_.field_chars_ruled_out = ruled_out;
  if (!block) return std::unexpected(std::move(block.error()));
  // blocks_ and fields_ carry open fields from one block to the next, so children must be added in
  // document order.
  return record_block_fields(std::move(*block), scan, blocks_, fields_, budget, context_.part_name);
}

std::expected<Blocks, Error> BlockContentReader::finish() {
  if (auto finished = finish_field_spans(blocks_, fields_, context_.budget, context_.part_name);
      !finished) {
    return std::unexpected(std::move(finished.error()));
  }
  // Moves the blocks out, so finish is the last call on a reader and may be made only once.
  return std::move(blocks_);
}

std::expected<Blocks, Error> read_block_content(const ReadContext& context,
                                                const XmlElement& container, std::uint64_t depth,
                                                bool in_header_footer) {
  // A depth equal to the limit is still accepted.
  if (depth > context.budget.limits.nestingDepth) {
    return std::unexpected(package::resource_limit_error("nestingDepth", context.part_name));
  }
  BlockContentReader reader(context, depth, in_header_footer);
  ScratchLease<const XmlElement*> children(context.scratch ? &context.scratch->elements : nullptr);
  collect_block_children(container, false, children.items());
  // The list already has wrappers resolved, hence add and not add_child. It stays leased while add
  // reads nested containers, which lease lists of their own from the same scratch.
  for (const XmlElement* child : children.items()) {
    if (auto added = reader.add(*child); !added) return std::unexpected(std::move(added.error()));
  }
  return reader.finish();
}

}  // namespace qo::reader
