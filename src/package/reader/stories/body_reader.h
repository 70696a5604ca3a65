#pragma once
// Reading the main part's root element into the document body, from the part's whole tree or
// as the part is parsed.
#include <expected>
#include <optional>

#include "model/document_body.h"
#include "model/section_properties.h"
#include "package/reader/content/block_reader.h"
#include "package/reader/content/read_context.h"
#include "package/reader/content/read_scratch.h"
#include "xml/xml_node.h"
#include "xml/xml_reader.h"

namespace qo::reader {

// The w:body of a w:document root; null for any other root.
const xml::XmlElement* document_body_element(const xml::XmlElement& root);

// A root other than a w:document, or one without a body, gives the default body. The section
// list is left to the caller (`section_ranges_of_blocks`), who builds it once the part's XML tree
// is freed, so that a body of many sections never holds the tree and the list at once.
std::expected<model::DocumentBody, package::DocxParseError> read_body(const xml::XmlElement& root,
                                                                      ReadContext& context);

// The body read while its part is parsed: the parse hands it the children of the element that
// document_body_element finds, one at a time, and frees each (see xml::XmlChildConsumer), so the
// part's tree never holds them all. It gives what read_body gives for the whole tree. After a
// reader error it reads no further child, and the parse goes on, so that an XML error anywhere
// in the part is reported before it, as when the whole tree is parsed first.
class StreamedBody final : public xml::XmlChildConsumer {
 public:
  // Lends the body's readers a scratch of its own while it lasts.
  explicit StreamedBody(ReadContext& context);
  StreamedBody(const StreamedBody&) = delete;
  StreamedBody& operator=(const StreamedBody&) = delete;
  ~StreamedBody() { context_.scratch = outer_scratch_; }

  bool takes_children_of(const xml::XmlElement& root, const xml::XmlElement& element) override;
  void take_child(const xml::XmlElement& child, bool holds_field_char) override;

  // The body, for the root of the parsed tree.
  std::expected<model::DocumentBody, package::DocxParseError> finish(const xml::XmlElement& root);

 private:
  ReadContext& context_;
  ReadScratch scratch_;
  ReadScratch* outer_scratch_;
  BlockContentReader blocks_;
  std::optional<model::SectionProperties> final_section_;  // of the body's first w:sectPr
  bool found_final_section_ = false;
  std::optional<package::DocxParseError> error_;  // the first reader error
};

}  // namespace qo::reader
