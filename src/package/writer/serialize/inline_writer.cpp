/*
 * Serializes one inline node by testing which type it holds and handing it to the writer for that
 * type. Fields, hyperlinks and content controls build their own markup and come back through the
 * dispatcher for nested nodes, so the depth of the output follows the depth of the model. The
 * first error stops the work and is passed up unchanged through each caller. The serializer
 * context travels by reference through the whole recursion, and the field ends owed to a paragraph
 * are drained from it. A second, read-only walk finds comment references and has to take the same
 * branches as the writers, or its ids would differ from the output.
 */
#include "package/writer/serialize/inline_writer.h"

#include <functional>

#include "model/field.h"
#include "model/inline_sdt.h"
#include "model/math_equation.h"
#include "model/raw_inline_xml.h"
#include "model/run.h"
#include "package/writer/serialize/run_properties_writer.h"
#include "package/writer/serialize/run_writer.h"
#include "package/writer/serialize/sdt_properties_writer.h"
#include "xml/fragment_validation.h"
#include "xml/number_format.h"
#include "xml/xml_escape.h"
#include "xml/xml_writer.h"

namespace qo::writer {
namespace {

// Text that is present but empty counts as unset, so a hyperlink attribute is not written with an
// empty value.
template <class OptionalText>
bool link_text_set(const OptionalText& text) {
  return text && !text->empty();
}

std::expected<void, SaveError> append_run(std::string& out, const model::Run& run,
                                          SerializerContext& context) {
  return append_run_element(out, run, context);
}

// Lets the container writers below recurse into nodes of any kind; runs inside them take the
// direct append path.
std::expected<void, SaveError> append_node(std::string& out, const model::InlineNode& node,
                                           SerializerContext& context) {
  return append_inline_node(out, node, context);
}

// Calls `found` with the id of every comment reference the node writes, until it returns true.
using ReferenceVisitor = std::function<bool(double)>;
// Declared ahead of its definition because it and visit_nodes call each other.
bool visit_references(const model::InlineNode& node, const ReferenceVisitor& found);

// A true result means the visitor asked to stop, and each level above passes it on at once, so the
// rest of the tree is not visited. A reference without an id is skipped without calling the
// visitor.
bool visit_run(const model::Run& run, const ReferenceVisitor& found) {
  for (const model::RunContent& item : run.content) {
    const auto* reference = std::get_if<model::run_content::CommentReference>(&item);
    if (reference && reference->id && found(*reference->id)) return true;
  }
  return false;
}

bool visit_runs(const std::vector<model::Run>& runs, const ReferenceVisitor& found) {
  for (const model::Run& run : runs) {
    if (visit_run(run, found)) return true;
  }
  return false;
}

bool visit_nodes(const std::vector<model::InlineNode>& nodes, const ReferenceVisitor& found) {
  for (const model::InlineNode& node : nodes) {
    if (visit_references(node, found)) return true;
  }
  return false;
}

// The result a complex field writes: its structured inline nodes when it has them. A result that
// runs on over later paragraphs keeps its first paragraph's share there too, and only there do
// nested fields survive: the plain result runs leave them out.
const std::vector<model::InlineNode>* structured_result_nodes(const model::ComplexField& field) {
  // Null and an empty list mean different things to the callers: null falls back to the plain
  // result runs, while an empty list is itself the result and those runs are ignored. The pointer
  // refers into the field, so it is valid only while the field is alive and unchanged.
  if (!field.structured_result) return nullptr;
  const model::StructuredFieldContent& result = *field.structured_result;
  if (!result.inline_nodes) return nullptr;
  return &*result.inline_nodes;
}

WriteResult write_simple_field(const model::SimpleField& field, SerializerContext& context) {
  // The instruction is an attribute value: tab, line feed and carriage return go as references.
  std::string out = "<w:fldSimple w:instr=\"";
  xml::escape_xml_attribute_into(field.instruction, out);
  out += '"';
  // Absent and false are treated alike: both flags are written only when true.
  if (field.fld_lock.value_or(false)) out += " w:fldLock=\"true\"";
  if (field.dirty.value_or(false)) out += " w:dirty=\"true\"";
  out += '>';
  for (const model::Run& run : field.content) {
    if (auto done = append_run(out, run, context); !done) return std::unexpected(std::move(done.error()));
  }
  out += "</w:fldSimple>";
  return out;
}

// Has to choose between nodes and plain runs just as the writer of the result does, since it
// decides whether a separate mark is needed.
bool has_result_content(const model::ComplexField& field) {
  const auto* nodes = structured_result_nodes(field);
  return nodes != nullptr ? !nodes->empty() : !field.field_result.empty();
}

// A field that runs on over later blocks is written here up to the end of its share of this
// paragraph: its end mark opens the block where it ends (see `field_end_marks`). When even its
// instruction runs on, its separate mark is one of those later blocks' runs, so none is added.
WriteResult write_complex_field(const model::ComplexField& field, SerializerContext& context) {
  // Built once and repeated in each mark and in the generated instruction run, so the parts of the
  // field share one look.
  const std::string properties = field_mark_properties(field);
  const bool runs_on = spanned_block_count(field) > 0;
  // When this holds, runs_on holds too, because the code blocks are part of the spanned count.
  // Such a field therefore never gets its end mark here.
  const bool code_runs_on = field.structured_code && field.structured_code->blocks &&
                            !field.structured_code->blocks->empty();
  // Each mark gets a run of its own. The lock and dirty flags belong to the begin mark; the other
  // two calls pass false for both.
  const auto character = [&properties](std::string& out, std::string_view type, bool lock, bool dirty) {
    out += "<w:r>";
    out += properties;
    out += "<w:fldChar w:fldCharType=\"";
    out += type;
    out += '"';
    if (lock) out += " w:fldLock=\"true\"";
    if (dirty) out += " w:dirty=\"true\"";
    out += "/></w:r>";
  };
  std::string out;
  character(out, "begin", field.fld_lock.value_or(false), field.dirty.value_or(false));
  // Kept instruction runs win over the instruction string, which is used only when there are none,
  // so the instruction is not written twice.
  if (!field.field_code.empty()) {
    for (const model::Run& run : field.field_code) {
      if (auto done = append_run(out, run, context); !done) return std::unexpected(std::move(done.error()));
    }
  } else {
    out += "<w:r>";
    out += properties;
    out += "<w:instrText";
    // Without this attribute, an XML consumer may drop spaces at the edges of the instruction.
    if (text_needs_preserved_space(field.instruction)) out += " xml:space=\"preserve\"";
    out += '>';
    xml::escape_xml_into(field.instruction, out);
    out += "</w:instrText></w:r>";
  }
  // With an ordinary field the separate mark is written even if the result is empty. With two code
  // blocks still to come and no result, the output here is just the begin mark and the
  // instruction; if result content exists, the mark is needed to keep it apart from the
  // instruction.
  if (!code_runs_on || has_result_content(field)) character(out, "separate", false, false);
  if (const auto* nodes = structured_result_nodes(field)) {
    for (const model::InlineNode& node : *nodes) {
      if (auto done = append_node(out, node, context); !done) return std::unexpected(std::move(done.error()));
    }
  } else {
    for (const model::Run& run : field.field_result) {
      if (auto done = append_run(out, run, context); !done) return std::unexpected(std::move(done.error()));
    }
  }
  // With one result block still to come, runs_on is true and the field stays open here; with no
  // later blocks it is closed at once.
  if (!runs_on) character(out, "end", false, false);
  return out;
}

WriteResult write_inline_sdt(const model::InlineSdt& control, SerializerContext& context) {
  std::string out = "<w:sdt>";
  const model::SdtProperties& p = control.properties;
  // Kept markup takes precedence over the modelled properties. It is checked to be a w:sdtPr
  // fragment before being copied in verbatim; a failed check fails the whole control.
  if (p.raw_properties_xml) {
    if (auto checked = xml::validate_raw_fragment(*p.raw_properties_xml, "w", "sdtPr"); !checked) {
      return std::unexpected(std::move(checked.error()));
    }
    out += *p.raw_properties_xml;
  } else {
    out += write_sdt_properties(p);
  }
  // End properties have no modelled form to fall back on here: without kept markup the element is
  // left out.
  if (p.raw_end_properties_xml) {
    if (auto checked = xml::validate_raw_fragment(*p.raw_end_properties_xml, "w", "sdtEndPr"); !checked) {
      return std::unexpected(std::move(checked.error()));
    }
    out += *p.raw_end_properties_xml;
  }
  // The content is collected apart from the output so that its emptiness is known before the
  // w:sdtContent tag is chosen. A control without output still gets the element, in its
  // self-closing form.
  std::string children;
  for (const model::InlineNode& node : control.content) {
    if (auto done = append_node(children, node, context); !done) return std::unexpected(std::move(done.error()));
  }
  out += children.empty() ? "<w:sdtContent/>" : "<w:sdtContent>" + children + "</w:sdtContent>";
  out += "</w:sdt>";
  return out;
}

// The markup is returned byte for byte once it passes the check; nothing is normalized or escaped
// again.
WriteResult replayed(std::string_view xml) {
  if (auto checked = xml::validate_replayed_fragment(xml); !checked) {
    return std::unexpected(std::move(checked.error()));
  }
  return std::string(xml);
}

}  // namespace

// An absent block list counts as zero. One code block and two result blocks give 3, and a field
// that lies within its paragraph gives 0, which is what lets its end mark be written in place.
std::size_t spanned_block_count(const model::ComplexField& field) {
  std::size_t count = 0;
  if (field.structured_code && field.structured_code->blocks) count += field.structured_code->blocks->size();
  if (field.structured_result && field.structured_result->blocks) {
    count += field.structured_result->blocks->size();
  }
  return count;
}

// The first plain result run decides if it has formatting; otherwise the field's own formatting is
// used. The plain runs are consulted even when the field writes structured nodes instead.
std::string field_mark_properties(const model::ComplexField& field) {
  if (!field.field_result.empty() && field.field_result.front().formatting) {
    return write_run_properties(field.field_result.front().formatting);
  }
  return write_run_properties(field.formatting);
}

std::string write_owed_field_ends(SerializerContext& context) {
  // Returning before the context is touched leaves a pending rendered page break for the
  // paragraph's first run.
  if (context.owed_field_ends.empty()) return {};
  std::string out;
  // Ends are written in the order in which the context lists them, each with the run properties
  // stored for it.
  for (const std::string& properties : context.owed_field_ends) {
    out += "<w:r>";
    out += properties;
    out += take_rendered_page_breaks(context);
    out += "<w:fldChar w:fldCharType=\"end\"/></w:r>";
  }
  // The debt is settled once: without this, the next call would close the same fields again.
  context.owed_field_ends.clear();
  return out;
}

std::string write_bookmark_start(const model::BookmarkStart& start) {
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(96);
  writer.start_element("w:bookmarkStart");
  writer.attribute("w:id", xml::format_xml_number(start.id));
  writer.attribute("w:name", start.name);
  // The column bounds are tested for presence, not value, so column 0 is written.
  if (start.col_first) writer.attribute("w:colFirst", xml::format_xml_number(*start.col_first));
  if (start.col_last) writer.attribute("w:colLast", xml::format_xml_number(*start.col_last));
  writer.end_element();
  return std::move(writer).finish();
}

std::string write_bookmark_end(double id) {
  return "<w:bookmarkEnd w:id=\"" + xml::format_xml_number(id) + "\"/>";
}

WriteResult write_hyperlink(const model::Hyperlink& link, SerializerContext& context) {
  std::string children;
  if (link.structured_children) {
    // The complete content: fields and controls inside the link are written too.
    for (const model::InlineNode& node : *link.structured_children) {
      if (auto done = append_node(children, node, context); !done) return std::unexpected(std::move(done.error()));
    }
  } else {
    // From the flat list, runs and bookmark marks are written and other kinds are passed over. The
    // reference walk likewise looks only at the runs of this list.
    for (const model::InlineNode& node : link.children) {
      if (const auto* run = node.get_if<model::Run>()) {
        if (auto done = append_run(children, *run, context); !done) return std::unexpected(std::move(done.error()));
      } else if (const auto* start = node.get_if<model::BookmarkStart>()) {
        children += write_bookmark_start(*start);
      } else if (const auto* end = node.get_if<model::BookmarkEnd>()) {
        children += write_bookmark_end(end->id);
      }
    }
  }
  const bool any = link_text_set(link.r_id) || link_text_set(link.href) || link_text_set(link.anchor) ||
                   link_text_set(link.tooltip) || link_text_set(link.target) ||
                   link_text_set(link.doc_location) || link.history.has_value();
  // With nothing set on the link, its content is written without a wrapper, so the text stays in
  // the paragraph.
  if (!any) return children;
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(children.size() + 128);
  writer.start_element("w:hyperlink");
  if (link_text_set(link.r_id)) writer.attribute("r:id", *link.r_id);
  if (link_text_set(link.anchor)) writer.attribute("w:anchor", *link.anchor);
  if (link_text_set(link.tooltip)) writer.attribute("w:tooltip", *link.tooltip);
  if (link_text_set(link.target)) writer.attribute("w:tgtFrame", *link.target);
  // Three states are kept apart: an explicit false is written as 0, while an absent value writes
  // no attribute.
  if (link.history) writer.attribute("w:history", *link.history ? "1" : "0");
  if (link_text_set(link.doc_location)) writer.attribute("w:docLocation", *link.doc_location);
  // The children are already serialized, so they go in raw; escaping them would turn their tags
  // into text.
  writer.raw(children);
  writer.end_element();
  return std::move(writer).finish();
}

std::expected<void, SaveError> append_inline_node(std::string& out, const model::InlineNode& node,
                                                  SerializerContext& context) {
  // Runs are appended straight to the output, without a temporary string. Other kinds are built
  // apart first, so if one of them fails, the output is left as it was.
  if (const auto* run = node.get_if<model::Run>()) return append_run_element(out, *run, context);
  auto written = write_inline_node(node, context);
  if (!written) return std::unexpected(std::move(written.error()));
  out += *written;
  return {};
}

WriteResult write_inline_node(const model::InlineNode& node, SerializerContext& context) {
  if (const auto* run = node.get_if<model::Run>()) return write_run(*run, context);
  if (const auto* link = node.get_if<model::Hyperlink>()) return write_hyperlink(*link, context);
  if (const auto* start = node.get_if<model::BookmarkStart>()) return write_bookmark_start(*start);
  if (const auto* end = node.get_if<model::BookmarkEnd>()) return write_bookmark_end(end->id);
  if (const auto* field = node.get_if<model::SimpleField>()) return write_simple_field(*field, context);
  if (const auto* field = node.get_if<model::ComplexField>()) return write_complex_field(*field, context);
  if (const auto* control = node.get_if<model::InlineSdt>()) return write_inline_sdt(*control, context);
  if (const auto* math = node.get_if<model::MathEquation>()) {
    // An empty equation writes nothing and is not an error; the check is reached only with markup
    // to look at.
    if (math->omml_xml.empty()) return std::string();
    if (auto checked = xml::validate_math_fragment(math->omml_xml); !checked) {
      return std::unexpected(std::move(checked.error()));
    }
    return math->omml_xml;
  }
  if (const auto* raw = node.get_if<model::RawInlineXml>()) {
    if (raw->xml.empty()) return std::string();
    return replayed(raw->xml);
  }
  // A node of a kind not tested above yields empty text rather than an error.
  return std::string();
}

namespace {

bool visit_references(const model::InlineNode& node, const ReferenceVisitor& found) {
  if (const auto* run = node.get_if<model::Run>()) return visit_run(*run, found);
  if (const auto* link = node.get_if<model::Hyperlink>()) {
    // The same choice as in write_hyperlink: structured children, when present, replace the flat
    // list. Visiting both could report references that are not written.
    if (link->structured_children) return visit_nodes(*link->structured_children, found);
    for (const model::InlineNode& child : link->children) {
      const auto* run = child.get_if<model::Run>();
      if (run && visit_run(*run, found)) return true;
    }
    return false;
  }
  if (const auto* field = node.get_if<model::SimpleField>()) return visit_runs(field->content, found);
  if (const auto* field = node.get_if<model::ComplexField>()) {
    // Instruction runs are written as well as the result, so both are searched, in output order.
    if (visit_runs(field->field_code, found)) return true;
    if (const auto* nodes = structured_result_nodes(*field)) return visit_nodes(*nodes, found);
    return visit_runs(field->field_result, found);
  }
  if (const auto* control = node.get_if<model::InlineSdt>()) return visit_nodes(control->content, found);
  return false;
}

}  // namespace

void collect_comment_reference_ids(const model::InlineNode& node, std::unordered_set<double>& ids) {
  // The visitor returns false each time, so the walk covers the whole node. Ids are added to what
  // the set already holds, and repeated ones collapse.
  visit_references(node, [&ids](double id) {
    if (id == id) ids.insert(id);  // NaN equals nothing, so it is never a match
    return false;
  });
}

}  // namespace qo::writer
