#include "edit/opened_paragraph_markup.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "package/writer/edited_paragraphs.h"
#include "package/writer/markup_scan.h"
#include "package/writer/save_driver.h"

namespace qo::edit {
namespace {

using writer::MarkupScanner;
using writer::MarkupTag;

bool is_main_name(std::string_view name, std::string_view local) {
  return name.size() == local.size() + 2 && name.starts_with("w:") && name.substr(2) == local;
}

std::string_view local_of(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Marks word processors keep for their own layout and proofing: a rewrite may drop them.
bool is_layout_cache(std::string_view name) {
  return is_main_name(name, "lastRenderedPageBreak") || is_main_name(name, "proofErr");
}

// Moves the scanner over `text` past the end of the element whose start tag it has just read.
// The text was read whole by the XML reader at open, so start and end tags pair up and every
// attribute is well-formed: pairing the tags is all the skip needs.
bool skip_element(MarkupScanner& scanner, std::string_view text) {
  if (scanner.tag().is_self_closing) return true;
  const auto end = writer::end_of_element(text, scanner.tag().end);
  if (!end) return false;
  scanner.seek(*end);
  return true;
}

// A w:t holds text only; a w:tab holds nothing.
bool is_text_element(MarkupScanner& scanner) {
  if (scanner.tag().is_self_closing) return true;
  return scanner.next() == MarkupScanner::Step::Tag && scanner.tag().is_end;
}

// The run whose start tag the scanner over `text` has just read: w:rPr, w:t, w:tab and layout
// caches only.
bool is_plain_run(MarkupScanner& scanner, std::string_view text) {
  if (scanner.tag().is_self_closing) return true;
  bool seen_properties = false;
  while (scanner.next() == MarkupScanner::Step::Tag) {
    const MarkupTag& tag = scanner.tag();
    if (tag.is_end) return true;
    if (is_main_name(tag.name, "t") || is_main_name(tag.name, "tab")) {
      if (!is_text_element(scanner)) return false;
    } else if (is_main_name(tag.name, "rPr") && !seen_properties) {
      seen_properties = true;
      if (!skip_element(scanner, text)) return false;
    } else if (!is_layout_cache(tag.name) || !skip_element(scanner, text)) {
      return false;
    }
  }
  return false;
}

// The w:p element's children: a w:pPr first (the save keeps only a leading one), at most one
// plain run and layout caches.
bool holds_plain_markup(std::string_view element) {
  MarkupScanner scanner(element);
  if (scanner.next() != MarkupScanner::Step::Tag) return false;
  if (scanner.tag().is_self_closing) return true;
  bool first = true;
  bool seen_run = false;
  while (scanner.next() == MarkupScanner::Step::Tag) {
    const MarkupTag& tag = scanner.tag();
    if (tag.is_end) return tag.end == element.size();
    const bool leading = std::exchange(first, false);
    if (is_main_name(tag.name, "pPr") && leading) {
      if (!skip_element(scanner, element)) return false;
    } else if (is_main_name(tag.name, "r") && !seen_run) {
      seen_run = true;
      if (!is_plain_run(scanner, element)) return false;
    } else if (!is_layout_cache(tag.name) || !skip_element(scanner, element)) {
      return false;
    }
  }
  return false;
}

// The w:sdt elements whose w:sdtPr holds a data binding (w:dataBinding, or the same element of a
// later namespace), in the order they close.
std::vector<writer::ByteSpan> find_bound_controls(std::string_view part) {
  struct OpenControl {
    std::size_t start = 0;
    bool bound = false;
  };
  std::vector<writer::ByteSpan> bound;
  std::vector<OpenControl> open;
  bool in_properties = false;
  MarkupScanner scanner(part);
  while (scanner.next() == MarkupScanner::Step::Tag) {
    const MarkupTag& tag = scanner.tag();
    const bool opens = !tag.is_end && !tag.is_self_closing;
    if (is_main_name(tag.name, "sdt")) {
      if (opens) open.push_back({tag.start});
      if (!tag.is_end || open.empty()) continue;
      if (open.back().bound) bound.push_back({open.back().start, tag.end});
      open.pop_back();
    } else if (is_main_name(tag.name, "sdtPr")) {
      in_properties = opens;
    } else if (in_properties && !tag.is_end && !open.empty() && local_of(tag.name) == "dataBinding") {
      open.back().bound = true;
    }
  }
  return bound;
}

bool inside_any(std::span<const writer::ByteSpan> spans, std::size_t offset) {
  return std::ranges::any_of(spans, [&](const writer::ByteSpan& span) { return span.start < offset && offset < span.end; });
}

}  // namespace

OpenedBodyMarkup read_opened_body_markup(std::span<const reader::PackageEntry> entries) {
  const auto part = writer::opened_main_part_text(entries);
  if (!part) return {};
  return {writer::scan_opened_paragraphs(*part), find_bound_controls(*part), writer::new_markup_form(*part)};
}

bool opened_paragraph_is_plain(std::string_view part, writer::ByteSpan element) {
  if (element.start > element.end || element.end > part.size()) return false;
  return holds_plain_markup(part.substr(element.start, element.end - element.start));
}

std::optional<ParagraphRefusal> opened_markup_refusal(std::span<const reader::PackageEntry> entries,
                                                      const OpenedBodyMarkup& markup,
                                                      const std::vector<model::BlockContent>& body,
                                                      std::uint64_t body_paragraph_count,
                                                      const writer::EditedParagraph& paragraph) {
  const auto part = writer::opened_main_part_text(entries);
  if (!part || !markup.paragraphs) return ParagraphRefusal::NotLocated;
  if (markup.form == writer::NewMarkupForm::Unwritable) return ParagraphRefusal::UnwritableEncoding;
  const auto found = writer::locate_edited_paragraph(*markup.paragraphs, body, body_paragraph_count, paragraph);
  if (!found) return ParagraphRefusal::NotLocated;
  const writer::ScannedParagraph& opened = markup.paragraphs->scanned[*found];
  if (!opened_paragraph_is_plain(*part, {opened.start, opened.element_end})) return ParagraphRefusal::NotPlain;
  if (inside_any(markup.bound_controls, opened.start)) return ParagraphRefusal::DataBound;
  return std::nullopt;
}

bool edited_paragraph_saves(std::span<const reader::PackageEntry> entries, const OpenedBodyMarkup& markup,
                            const std::vector<model::BlockContent>& body, std::string_view determinism_seed,
                            const writer::EditedParagraph& paragraph) {
  const auto part = writer::opened_main_part_text(entries);
  if (!part || !markup.paragraphs) return false;
  // Nothing a paragraph of text writes depends on the save's clock.
  auto context = writer::SerializerContext::create({determinism_seed, "1970-01-01T00:00:00.000Z"});
  if (!context) return false;
  return writer::edited_paragraph_patches(body, *part, *markup.paragraphs, std::span(&paragraph, 1), *context)
      .has_value();
}

}  // namespace qo::edit
