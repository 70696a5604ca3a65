/*
 * Replaces single paragraphs in the XML text of a part and copies the bytes outside them
 * unchanged. Paragraphs are found either by block index and element path, or by paragraph id. Each
 * way collects edits whose offsets refer to the same unedited text, sorts them highest first,
 * rejects overlaps and only then applies them together. The path route merges new content into the
 * opened paragraph and reports a mismatch as an error; the id routes swap whole paragraphs and
 * answer a mismatch with an empty optional.
 */
#include "package/writer/main_part_patch.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "common/ascii.h"
#include "common/sha256.h"
#include "common/utf8.h"
#include "model/paragraph.h"
#include "package/reader/content/container_paths.h"
#include "package/writer/element_path.h"
#include "package/writer/markup_scan.h"
#include "package/writer/paragraph_spans.h"
#include "package/writer/save_error.h"
#include "package/writer/serialize/block_writer.h"
#include "package/writer/serialize/paragraph_writer.h"
#include "package/parse_budget.h"
#include "package/parse_limits.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::writer {
namespace {

constexpr std::string_view kWordprocessingNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// The properties' start tag begins with this and goes on with a byte that ends the name.
constexpr std::string_view kPropertiesTagOpening = "<w:pPr";
constexpr std::string_view kParagraphEndTag = "</w:p>";
// An end tag's name follows its "<"; white space may stand before its ">".
constexpr std::string_view kParagraphEndName = "/w:p";
// The element path of a paragraph's first child, where its properties stand when it has them.
constexpr std::uint32_t kFirstChildPath[] = {0};

// Without this test the opening of a paragraph tag would also match longer names such as w:pPr or
// w:pict.
bool ends_paragraph_name(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '/' || c == '>'; }

bool tag_named(std::string_view tag, std::string_view prefix) {
  // The size must be strictly greater, because the byte after the prefix is read.
  return tag.size() > prefix.size() && tag.starts_with(prefix) && ends_paragraph_name(tag[prefix.size()]);
}

// One id per changed paragraph, repeats dropped, in request order.
std::vector<std::string_view> distinct_ids(std::span<const std::string> ids) {
  // The views refer to the caller's strings, which must outlive the result.
  std::vector<std::string_view> out;
  std::unordered_set<std::string_view> seen;
  for (const std::string& id : ids) {
    if (seen.insert(id).second) out.push_back(id);
  }
  return out;
}

const ByteSpan* single_span(const ParagraphSpanScan& scan, std::string_view id) {
  const auto found = scan.spans.find(std::string(id));
  // An id that is missing or stands on several paragraphs gives null, since it names no single
  // place. The pointer is into `scan` and is valid only as long as that is.
  return found != scan.spans.end() && found->second.size() == 1 ? &found->second.front() : nullptr;
}

}  // namespace

ParagraphLayout paragraph_content_span(std::string_view element) {
  ParagraphLayout layout;
  const auto first = next_xml_token(element, 0);
  // The text must begin with the paragraph's own tag; even leading white space is refused. Each
  // early return here hands back the layout before a kind was chosen.
  if (!first || first->start != 0) return layout;
  const std::string_view start_tag = element.substr(0, first->end);
  if (start_tag.size() <= kParagraphTagOpening.size() || !tag_named(start_tag, kParagraphTagOpening)) return layout;
  if (first->kind == XmlToken::Kind::Empty) {
    if (first->end != element.size()) return layout;
    layout.kind = ParagraphLayout::Kind::SelfClosing;
    // An empty range at the end lets a merge copy nothing from a self-closing paragraph without a
    // special case.
    layout.content_start = layout.content_end = element.size();
    return layout;
  }
  if (first->kind != XmlToken::Kind::Start) return layout;
  const auto end_tag = end_tag_start(element);
  // The offset is that of the end tag's "<", so adding 1 lines the text up with the name that
  // starts with "/".
  if (!end_tag || !tag_named(element.substr(*end_tag + 1), kParagraphEndName)) return layout;
  std::optional<XmlToken> next;
  // Tokens of kind Other before the first tag are stepped over. In a paragraph without children
  // the loop stops at its end tag, and the content then starts right after the start tag.
  for (std::size_t at = first->end;;) {
    next = next_xml_token(element, at);
    if (!next) return layout;
    if (next->kind != XmlToken::Kind::Other) break;
    at = next->end;
  }
  std::size_t content_start = first->end;
  const std::string_view tag = element.substr(next->start, next->end - next->start);
  if ((next->kind == XmlToken::Kind::Start || next->kind == XmlToken::Kind::Empty) &&
      tag.size() > kPropertiesTagOpening.size() && tag_named(tag, kPropertiesTagOpening)) {
    const auto properties = element_span_by_path(element, kFirstChildPath);
    // The path lookup must land on the very tag the token scan found; if the two disagree, the
    // paragraph is refused.
    if (!properties || properties->start != next->start) return layout;
    content_start = properties->end;
  }
  layout.kind = ParagraphLayout::Kind::WithContent;
  // With a 5-byte start tag, an empty 8-byte properties tag and a 6-byte run, the content is bytes
  // 13 to 19.
  layout.content_start = content_start;
  layout.content_end = *end_tag;
  return layout;
}

// Keeps the start tag, properties and end tag of `opened` and takes only what follows the
// properties from `written`. Properties in `written` are therefore not carried over, even when
// `opened` has none.
std::optional<std::string> merge_patched_paragraph(std::string_view opened, std::string_view written) {
  const ParagraphLayout source = paragraph_content_span(opened);
  const ParagraphLayout fresh = paragraph_content_span(written);
  if (source.kind == ParagraphLayout::Kind::NotParagraph || fresh.kind == ParagraphLayout::Kind::NotParagraph) {
    return std::nullopt;
  }
  std::string out;
  if (source.kind == ParagraphLayout::Kind::SelfClosing) {
    // A self-closing paragraph has no room for content, so its tag is opened here and the end tag
    // is added below.
    out = as_start_tag(opened);
  } else {
    out.append(opened.substr(0, source.content_start));
  }
  out.append(written.substr(fresh.content_start, fresh.content_end - fresh.content_start));
  if (source.kind == ParagraphLayout::Kind::SelfClosing) {
    out += kParagraphEndTag;
  } else {
    out.append(opened.substr(source.content_end));
  }
  return out;
}

void sort_patches_descending(std::vector<PatchEdit>& patches) {
  // Both the overlap test and `apply_patches` rely on this order.
  std::ranges::sort(patches, [](const PatchEdit& a, const PatchEdit& b) { return a.start > b.start; });
}

bool patches_overlap(const std::vector<PatchEdit>& patches) {
  for (std::size_t i = 1; i < patches.size(); ++i) {
    // Comparing neighbours is enough in descending order. Spans 40-60 and 10-40 only touch and
    // pass; 10-41 would overlap, and so would a repeated or enclosing span.
    if (patches[i].end > patches[i - 1].start) return true;
  }
  return false;
}

std::string apply_patches(std::string_view text, const std::vector<PatchEdit>& patches) {
  // Patches come highest first; the result is built front to back in one pass.
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  for (auto patch = patches.rbegin(); patch != patches.rend(); ++patch) {
    // The patches must be sorted and free of overlap, or this length would wrap below zero. For
    // "abcdef" with 4-5 replaced by "X" and 1-3 by "Y", the pieces are a, Y, d, X, f.
    out.append(text.substr(at, patch->start - at));
    out += patch->text;
    at = patch->end;
  }
  out.append(text.substr(at));
  return out;
}

std::optional<BodyElement> find_body_element(const xml::XmlElement& root) {
  std::uint32_t position = 0;
  for (const xml::XmlNode& child : root.children) {
    const xml::XmlElement* element = child.as_element();
    // Only elements are counted, so text and comments do not shift the position. A body that
    // follows one other element gets position 1.
    if (element == nullptr) continue;
    if (xml::qname_matches(element->name, "w", "body")) return BodyElement{element, position};
    ++position;
  }
  return std::nullopt;
}

std::expected<std::string, SaveError> patch_main_part(const std::vector<model::BlockContent>& blocks,
                                                      std::span<const std::uint8_t> bytes,
                                                      const SourceParagraphs& source,
                                                      SerializerContext& context) {
  // Checked first, because the indexes and paths in `source` mean something only for the exact
  // bytes they were taken from. The given digest may be in upper case.
  if (sha256_hex(bytes) != ascii_lower(source.main_part_digest)) {
    return std::unexpected(save_error("the main document part is not the one the source paragraphs address"));
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!is_valid_utf8(text)) return std::unexpected(save_error("the main document part is not UTF-8"));
  const package::ParseLimits limits;
  package::ParseBudget budget(limits);
  auto tree = xml::parse_part_xml(text, "word/document.xml", budget);
  if (!tree) return std::unexpected(std::move(tree.error()));
  const xml::XmlElement* root = tree->empty() ? nullptr : tree->front().as_element();
  if (root == nullptr) return std::unexpected(save_error("the main document part has no root element"));
  // The written paragraphs use the w prefix without declaring it, so the root they are placed
  // under must bind it to this namespace.
  const bool binds_w = std::ranges::any_of(root->attributes, [](const xml::XmlAttribute& attribute) {
    return attribute.name == "xmlns:w" && attribute.value == kWordprocessingNamespace;
  });
  if (!binds_w) return std::unexpected(save_error("the main document part does not bind the w prefix to WordprocessingML"));
  const auto body = find_body_element(*root);
  if (!body) return std::unexpected(save_error("the main document part has no body"));
  const std::vector<reader::LocatedElement> located = reader::collect_block_paths(*body->element);

  // An addressed paragraph where a field begun earlier ends opens with its end mark, as the
  // source's paragraph did.
  const std::vector<FieldEndMark> end_marks = field_end_marks(blocks);
  std::vector<PatchEdit> patches;
  for (const SourceParagraph& paragraph : source.paragraphs) {
    const std::string index = std::to_string(paragraph.block_index);
    if (paragraph.block_index >= located.size()) {
      return std::unexpected(save_error_owned("body block " + index + " does not exist"));
    }
    const reader::LocatedElement& found = located[paragraph.block_index];
    // The located path is relative to the body, so the body's own position goes in front: position
    // 0 and path {3} give {0, 3}.
    std::vector<std::uint32_t> full_path{body->position};
    full_path.insert(full_path.end(), found.path.begin(), found.path.end());
    // Index and path must name the same element, and it must be a paragraph; a block of another
    // kind is refused.
    if (full_path != paragraph.path || !xml::qname_matches(found.element->name, "w", "p")) {
      return std::unexpected(save_error_owned("body block " + index + " is not the paragraph at the addressed path"));
    }
    // The same index is used for the model's blocks, so block N of the model has to stand for
    // block N of the part.
    const auto* model_paragraph =
        paragraph.block_index < blocks.size() ? blocks[paragraph.block_index].get_if<model::Paragraph>() : nullptr;
    if (model_paragraph == nullptr) {
      return std::unexpected(save_error_owned("model block " + index + " is not a paragraph"));
    }
    // The tree serves to check the address; the byte range to replace comes from following the
    // same path through the text.
    const auto span = element_span_by_path(text, paragraph.path);
    if (!span) return std::unexpected(save_error("an addressed paragraph has no lexical span"));
    for (const FieldEndMark& mark : end_marks) {
      if (mark.block == paragraph.block_index) context.owed_field_ends.push_back(mark.properties);
    }
    auto written = write_paragraph(model_paragraph->get(), context);
    // Cleared before the error check, so that neither the next paragraph nor a caller after a
    // failure inherits these marks.
    context.owed_field_ends.clear();
    if (!written) return std::unexpected(std::move(written.error()));
    auto merged = merge_patched_paragraph(text.substr(span->start, span->end - span->start), *written);
    if (!merged) return std::unexpected(save_error("an addressed paragraph cannot be patched"));
    patches.push_back({span->start, span->end, std::move(*merged)});
  }
  sort_patches_descending(patches);
  // A paragraph listed twice also ends here, as its two spans coincide.
  if (patches_overlap(patches)) return std::unexpected(save_error("source paragraphs overlap"));
  return apply_patches(text, patches);
}

// An empty optional means the text and the model do not match closely enough to patch; an error
// means that writing a paragraph failed.
std::expected<std::optional<std::string>, SaveError> patch_changed_paragraphs(
    const std::vector<model::BlockContent>& blocks, std::string_view text, std::span<const std::string> ids,
    SerializerContext& context) {
  if (ids.empty()) return std::optional<std::string>(std::string(text));
  const std::vector<std::string_view> distinct = distinct_ids(ids);
  PatchCensus census;
  for (const std::string_view id : distinct) census.addressed_ids.emplace(id);
  // The census counts the model's paragraphs and collects those with the requested ids, which are
  // therefore set before it runs.
  if (!census_blocks(census, blocks) || census.unsafe) return std::nullopt;
  const auto scan = scan_paragraph_spans(text);
  // Differing paragraph counts show that the text and the model do not hold the same paragraphs,
  // so a matching id alone would not be enough.
  if (!scan || scan->paragraph_count != census.paragraph_count) return std::nullopt;
  std::vector<PatchEdit> patches;
  for (const std::string_view id : distinct) {
    const ByteSpan* span = single_span(*scan, id);
    const auto copies = census.collected.find(std::string(id));
    // The id must name exactly one paragraph in the text and exactly one in the model; otherwise
    // it is unclear which replaces which.
    if (span == nullptr || copies == census.collected.end() || copies->second.size() != 1) return std::nullopt;
    auto written = write_paragraph(copies->second.front(), context);
    if (!written) return std::unexpected(std::move(written.error()));
    // The whole element is replaced, start tag and properties included, unlike in
    // `patch_main_part`.
    patches.push_back({span->start, span->end, std::move(*written)});
  }
  sort_patches_descending(patches);
  if (patches_overlap(patches)) return std::nullopt;
  return std::optional<std::string>(apply_patches(text, patches));
}

// Copies the paragraphs with the given ids from `fresh` over their counterparts in `text`, without
// using the model. Both texts must have the same number of paragraphs, and each id must occur once
// in each of them.
std::optional<std::string> splice_regenerated_paragraphs(std::string_view text, std::string_view fresh,
                                                         std::span<const std::string> ids) {
  if (ids.empty()) return std::string(text);
  const auto source_scan = scan_paragraph_spans(text);
  const auto fresh_scan = scan_paragraph_spans(fresh);
  if (!source_scan || !fresh_scan || source_scan->paragraph_count != fresh_scan->paragraph_count) return std::nullopt;
  std::vector<PatchEdit> patches;
  for (const std::string_view id : distinct_ids(ids)) {
    const ByteSpan* from = single_span(*source_scan, id);
    const ByteSpan* to = single_span(*fresh_scan, id);
    if (from == nullptr || to == nullptr) return std::nullopt;
    // The offsets in `to` only read from `fresh`; the edit itself is placed by the offsets in
    // `text`.
    patches.push_back({from->start, from->end, std::string(fresh.substr(to->start, to->end - to->start))});
  }
  sort_patches_descending(patches);
  // One requested paragraph may lie inside another, for example in a text box; replacing both
  // would clash, so nothing is spliced.
  if (patches_overlap(patches)) return std::nullopt;
  return apply_patches(text, patches);
}

}  // namespace qo::writer
