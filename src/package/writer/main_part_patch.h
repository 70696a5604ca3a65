#pragma once
// The selective saves of the main part: chosen paragraphs of the opened "word/document.xml" are
// written anew, each in its own byte span, and every other byte of the part is kept. Paragraphs
// are chosen by paragraph id (the changed-paragraph save) or by their place in the opened body
// (the source-paragraph save, which also keeps each paragraph's start tag and properties).
#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/block_content.h"
#include "package/writer/save_error.h"
#include "package/writer/save_request.h"
#include "package/writer/serialize/serializer_context.h"
#include "xml/xml_node.h"

namespace qo::writer {

struct PatchEdit {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string text;
};

struct ParagraphLayout {
  enum class Kind { WithContent, SelfClosing, NotParagraph };
  Kind kind = Kind::NotParagraph;
  std::size_t content_start = 0;  // after the start tag, or after a leading w:pPr
  std::size_t content_end = 0;    // before the end tag
};

ParagraphLayout paragraph_content_span(std::string_view element);

// The opened paragraph's start tag and leading w:pPr, the written paragraph's content after its
// own w:pPr, and the opened paragraph's end tag ("</w:p>" for a self-closing one); none when
// either text is not one w:p element.
std::optional<std::string> merge_patched_paragraph(std::string_view opened, std::string_view written);

void sort_patches_descending(std::vector<PatchEdit>& patches);
// Whether two neighbours of the sorted list overlap; touching spans do not.
bool patches_overlap(const std::vector<PatchEdit>& patches);
// Applies sorted, disjoint patches to a copy of the text.
std::string apply_patches(std::string_view text, const std::vector<PatchEdit>& patches);

struct BodyElement {
  const xml::XmlElement* element = nullptr;
  std::uint32_t position = 0;  // among the root's element children
};
std::optional<BodyElement> find_body_element(const xml::XmlElement& root);

// The source-paragraph patch, with its checks in order; every refusal is a save error.
std::expected<std::string, SaveError> patch_main_part(const std::vector<model::BlockContent>& blocks,
                                                      std::span<const std::uint8_t> bytes,
                                                      const SourceParagraphs& source,
                                                      SerializerContext& context);

// The direct patch of the changed paragraphs; none when it declines (the model and the text
// disagree, or a paragraph cannot be carried alone). With no ids the text comes back as it is.
std::expected<std::optional<std::string>, SaveError> patch_changed_paragraphs(
    const std::vector<model::BlockContent>& blocks, std::string_view text, std::span<const std::string> ids,
    SerializerContext& context);

// The changed paragraphs taken from a freshly written main part; none when the two texts do not
// match paragraph for paragraph.
std::optional<std::string> splice_regenerated_paragraphs(std::string_view text, std::string_view fresh,
                                                         std::span<const std::string> ids);

}  // namespace qo::writer
