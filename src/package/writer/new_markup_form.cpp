/*
 * Decides how new markup can be put into a part whose encoding is already declared, and converts
 * it to suit. new_markup_form derives the form from the declaration, and markup_in_form applies
 * it, writing characters beyond ASCII as references in character data and quoted values, the
 * places where XML recognises them.
 */
#include "package/writer/new_markup_form.h"

#include <algorithm>

#include "package/writer/markup_scan.h"
#include "xml/text_encoding.h"

namespace qo::writer {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr xml::TextEncoding kAscii{xml::TextEncodingForm::Ascii, false};

bool is_ascii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A start or empty tag with what its quoted values hold beyond ASCII as references; none when a
// name holds it.
std::optional<std::string> tag_in_ascii(std::string_view tag) {
  std::string out;
  std::size_t at = 0;
  while (at < tag.size()) {
    // Each round copies the stretch before a quote, then one value between its original quotes;
    // the last round copies the tail up to the ">".
    const std::size_t quote = tag.find_first_of("\"'", at);
    const std::string_view outside = tag.substr(at, quote == std::string_view::npos ? std::string_view::npos : quote - at);
    if (!is_ascii(outside)) return std::nullopt;
    out += outside;
    if (quote == std::string_view::npos) break;
    const std::size_t close = tag.find(tag[quote], quote + 1);
    if (close == std::string_view::npos) return std::nullopt;
    out += tag[quote];
    out += xml::encode_xml_text(tag.substr(quote + 1, close - quote - 1), kAscii);
    out += tag[close];
    at = close + 1;
  }
  return out;
}

}  // namespace

NewMarkupForm new_markup_form(std::string_view part_text) {
  // The mark stands before the XML declaration, so it is removed before the declaration is read.
  if (part_text.starts_with(kUtf8Mark)) part_text.remove_prefix(kUtf8Mark.size());
  const auto name = xml::declared_encoding_name(part_text);
  // A part that declares no encoding counts as UTF-8.
  if (!name || xml::encoding_form_named(*name) == xml::TextEncodingForm::Utf8) return NewMarkupForm::Utf8;
  return xml::keeps_ascii_bytes(*name) ? NewMarkupForm::AsciiWithReferences : NewMarkupForm::Unwritable;
}

std::optional<std::string> markup_in_form(std::string_view markup, NewMarkupForm form) {
  if (form == NewMarkupForm::Utf8) return std::string(markup);
  if (form == NewMarkupForm::Unwritable) return std::nullopt;
  // Pure ASCII is copied without a scan, so unterminated markup is refused only when it also holds
  // other characters.
  if (is_ascii(markup)) return std::string(markup);
  std::string out;
  XmlToken token;
  for (std::size_t at = 0;;) {
    const TokenRead read = read_xml_token(markup, at, token);
    if (read == TokenRead::Unterminated) return std::nullopt;
    const std::size_t text_end = read == TokenRead::NoMore ? markup.size() : token.start;
    out += xml::encode_xml_text(markup.substr(at, text_end - at), kAscii);  // character data
    if (read == TokenRead::NoMore) return out;
    const std::string_view construct = markup.substr(token.start, token.end - token.start);
    if (token.kind == XmlToken::Kind::Start || token.kind == XmlToken::Kind::Empty) {
      const auto tag = tag_in_ascii(construct);
      if (!tag) return std::nullopt;
      out += *tag;
    } else if (is_ascii(construct)) {
      out += construct;
    } else {
      return std::nullopt;
    }
    at = token.end;
  }
}

}  // namespace qo::writer
