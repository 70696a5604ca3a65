/*
 * Turns a document root into a DocumentBody by two routes that meet in body_of: read_body walks a
 * finished tree, while StreamedBody gathers blocks child by child and assembles them in finish.
 * Both lend a ReadScratch to the context and later put the former pointer back. Both keep the
 * properties of the first w:sectPr and return a reader error in place of a partial body.
 */
#include "package/reader/stories/body_reader.h"

#include <utility>

#include "package/reader/stories/root_bindings.h"
#include "package/reader/sections/section_properties_reader.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

bool is_document_root(const xml::XmlElement& root) { return xml::local_name(root.name) == "document"; }

// The body's first w:sectPr (as find_child finds it) holds the final section's properties.
bool is_final_section_element(const xml::XmlElement& child) {
  return xml::qname_matches(child.name, "w", "sectPr");
}

model::DocumentBody body_of(std::vector<model::BlockContent> content,
                            std::optional<model::SectionProperties> final_section,
                            const xml::XmlElement& root) {
  model::DocumentBody result;
  result.content = std::move(content);
  result.final_section_properties = std::move(final_section);
  result.custom_root_bindings = collect_custom_root_bindings(root.attributes);
  return result;
}

}  // namespace

const xml::XmlElement* document_body_element(const xml::XmlElement& root) {
  if (!is_document_root(root)) return nullptr;
  return xml::find_child(root, "w", "body");
}

std::expected<model::DocumentBody, package::DocxParseError> read_body(const xml::XmlElement& root,
                                                                      ReadContext& context) {
  const xml::XmlElement* body = document_body_element(root);
  if (body == nullptr) return model::DocumentBody{};

  // Lent to the body's readers for this read only.
  ReadScratch scratch;
  // The former pointer goes back before the result is checked, so success and error alike leave
  // the context without a pointer to this local scratch.
  ReadScratch* const outer_scratch = std::exchange(context.scratch, &scratch);
  auto content = read_block_content(context, *body, 0, false);
  context.scratch = outer_scratch;
  if (!content) return std::unexpected(std::move(content.error()));
  std::optional<model::SectionProperties> final_section;
  if (const xml::XmlElement* section = xml::find_child(*body, "w", "sectPr")) {
    final_section = read_section_properties(section->children);
  }
  return body_of(std::move(*content), std::move(final_section), root);
}

// Member order matters: the exchange runs before blocks_ is built, so the block reader already
// sees a context that points to scratch_. Since the destructor puts back the pointer found here,
// objects sharing one context must end in the reverse order of their creation.
StreamedBody::StreamedBody(ReadContext& context)
    : context_(context), outer_scratch_(std::exchange(context.scratch, &scratch_)),
      blocks_(context, 0, false) {}

// The same choice as document_body_element's: the parse asks of the root's children in order
// until one is taken, as find_child takes the first.
bool StreamedBody::takes_children_of(const xml::XmlElement& root, const xml::XmlElement& element) {
  return is_document_root(root) && xml::qname_matches(element.name, "w", "body");
}

void StreamedBody::take_child(const xml::XmlElement& child, bool holds_field_char) {
  if (error_) return;
  // The flag stops a second w:sectPr from replacing the first, which keeps the result equal to
  // that of find_child in read_body.
  if (!found_final_section_ && is_final_section_element(child)) {
    found_final_section_ = true;
    final_section_ = read_section_properties(child.children);
  }
  // A w:sectPr goes to the block reader as well, because read_body also hands over the whole body
  // with that element in it.
  auto added = holds_field_char ? blocks_.add_child(child)
                                 : blocks_.add_child_without_field_chars(child);
  if (!added) error_ = std::move(added.error());
}

// Call it once, after the parse: it moves the stored error and section properties out. An error
// kept by take_child comes first, and blocks_.finish() can still report one of its own.
std::expected<model::DocumentBody, package::DocxParseError> StreamedBody::finish(
    const xml::XmlElement& root) {
  if (error_) return std::unexpected(std::move(*error_));
  if (document_body_element(root) == nullptr) return model::DocumentBody{};
  auto content = blocks_.finish();
  if (!content) return std::unexpected(std::move(content.error()));
  return body_of(std::move(*content), std::move(final_section_), root);
}

}  // namespace qo::reader
