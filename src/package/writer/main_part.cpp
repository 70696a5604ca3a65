/*
 * Renders the main document part and builds the root attributes it needs from the bindings kept of
 * the opened root. A standard prefix is declared either by the fixed list or by a kept binding,
 * not by both, since a repeated attribute would make the XML ill-formed. The Ignorable lists are
 * held back from the replayed attributes and merged into a single one. The functions here
 * therefore have to agree on which bindings get written, and share one name test for that.
 */
#include "package/writer/main_part.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/ascii.h"
#include "common/white_space.h"
#include "package/reader/stories/root_bindings.h"
#include "package/writer/serialize/block_writer.h"
#include "package/writer/serialize/section_properties_writer.h"
#include "xml/namespaces.h"
#include "xml/xml_escape.h"

namespace qo::writer {
namespace {

constexpr std::array<std::string_view, 8> kDefaultIgnorablePrefixes = {
    "w14", "w15", "w16se", "w16cid", "w16", "w16cex", "w16sdtdh", "wp14"};

constexpr std::array<std::string_view, 21> kStandardRootPrefixes = {
    "o",   "r",   "m",   "v",   "w",   "mc",  "wp",   "xml",   "wpc",    "w10",     "w14",
    "w15", "w16", "wne", "wpg", "wps", "wp14", "w16se", "w16cid", "w16cex", "w16sdtdh"};

constexpr std::string_view kMarkupCompatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";

// Names go into the tag unescaped, so a character that could end the name or the tag must not
// pass.
bool writable_binding_name(std::string_view name) {
  if (name.empty()) return false;
  return std::ranges::all_of(name, [](char c) {
    return is_ascii_alphanumeric(c) || c == '-' || c == '.' || c == ':' || c == '_';
  });
}

// The next code point of valid UTF-8 text and its length; a stray byte counts as one.
std::pair<char32_t, std::size_t> next_code_point(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  // The lead byte alone gives the length; a sequence cut off by the end of the text falls back to
  // one byte.
  const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  if (length == 1 || at + length > text.size()) return {byte, 1};
  // The mask keeps the lead byte's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for 4. For C2
  // A0 this gives 2, and the loop makes it 0xA0.
  char32_t c = byte & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return {c, length};
}

// The tokens between runs of White_Space characters.
std::vector<std::string_view> white_space_tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t start = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto [c, length] = next_code_point(text, at);
    if (is_white_space(c)) {
      // `start` is the byte after the last white space, so in a run of spaces `at` equals `start`
      // and no empty token is made.
      if (at > start) tokens.push_back(text.substr(start, at - start));
      start = at + length;
    }
    at += length;
  }
  if (at > start) tokens.push_back(text.substr(start, at - start));
  return tokens;
}

}  // namespace

std::string root_namespace_declarations(std::span<const model::RawAttribute> bindings) {
  std::string out;
  for (const reader::StandardNamespace& standard : reader::standard_root_namespaces()) {
    // A binding whose name is not writable does not count, because it will not be written and the
    // prefix would be left undeclared. A binding to the same namespace does count, as it is
    // replayed too.
    const bool rebound = std::ranges::any_of(bindings, [&standard](const model::RawAttribute& binding) {
      return writable_binding_name(binding.name) && binding.name.starts_with("xmlns:") &&
             std::string_view(binding.name).substr(6) == standard.prefix;
    });
    if (rebound) continue;
    if (!out.empty()) out += ' ';
    out += "xmlns:";
    out += standard.prefix;
    out += "=\"";
    out += standard.uri;
    out += '"';
  }
  return out;
}

bool rebinds_w14(std::span<const model::RawAttribute> bindings) {
  return std::ranges::any_of(bindings, [](const model::RawAttribute& binding) {
    return binding.name == "xmlns:w14" && binding.value != xml::kW14Namespace;
  });
}

bool is_ignorable_list(const model::RawAttribute& attribute, std::span<const model::RawAttribute> bindings) {
  if (attribute.name == "mc:Ignorable") return true;
  const std::string_view name = attribute.name;
  if (!name.ends_with(":Ignorable")) return false;
  // 10 is the length of ":Ignorable", so "x:Ignorable" looks for a binding named "xmlns:x".
  const std::string declaration = "xmlns:" + std::string(name.substr(0, name.size() - 10));
  return std::ranges::any_of(bindings, [&](const model::RawAttribute& binding) {
    return binding.name == declaration && trim_white_space(binding.value) == kMarkupCompatibility;
  });
}

bool has_ignorable_list(std::span<const model::RawAttribute> bindings) {
  return std::ranges::any_of(bindings, [&](const model::RawAttribute& b) { return is_ignorable_list(b, bindings); });
}

std::string write_root_bindings(std::span<const model::RawAttribute> bindings) {
  std::string out;
  for (const model::RawAttribute& binding : bindings) {
    if (!writable_binding_name(binding.name) || is_ignorable_list(binding, bindings)) continue;
    // The leading space lets the result follow the previous attribute directly, and an empty
    // result adds nothing.
    out += ' ';
    out += binding.name;
    out += "=\"";
    xml::escape_xml_attribute_into(binding.value, out);
    out += '"';
  }
  return out;
}

std::string merged_ignorable_attribute(std::span<const model::RawAttribute> bindings) {
  // The views point into the constant tables and into `bindings`, which both outlive this vector.
  std::vector<std::string_view> prefixes(kDefaultIgnorablePrefixes.begin(), kDefaultIgnorablePrefixes.end());
  const auto declared = [&bindings](std::string_view prefix) {
    // Only a declaration `write_root_bindings` writes makes the prefix known on the root.
    return std::ranges::any_of(bindings, [prefix](const model::RawAttribute& b) {
      return writable_binding_name(b.name) && b.name.size() == prefix.size() + 6 && b.name.starts_with("xmlns:") &&
             std::string_view(b.name).substr(6) == prefix;
    });
  };
  for (const model::RawAttribute& binding : bindings) {
    if (!is_ignorable_list(binding, bindings)) continue;
    for (const std::string_view token : white_space_tokens(binding.value)) {
      // Skipping prefixes already listed keeps each one single. For "w14 wne foo" with foo
      // unbound, w14 is already a default, wne is added and foo is dropped, since an Ignorable
      // prefix must be declared.
      if (std::ranges::find(prefixes, token) != prefixes.end()) continue;
      if (std::ranges::find(kStandardRootPrefixes, token) != kStandardRootPrefixes.end() || declared(token)) {
        prefixes.push_back(token);
      }
    }
  }
  std::string joined;
  for (const std::string_view prefix : prefixes) {
    if (!joined.empty()) joined += ' ';
    joined += prefix;
  }
  return " mc:Ignorable=\"" + xml::escape_xml_attribute(joined) + "\"";
}

WriteResult render_main_part(const model::DocumentBody& body, SerializerContext& context) {
  std::string out;
  out.reserve(body.content.size() * 256 + 4096);  // a short paragraph's size per block
  out += kXmlDeclaration;
  // The trailing space is needed because the declarations start without one, unlike the two
  // attribute strings after them.
  out += "<w:document ";
  out += root_namespace_declarations(body.custom_root_bindings);
  out += write_root_bindings(body.custom_root_bindings);
  out += merged_ignorable_attribute(body.custom_root_bindings);
  out += "><w:body>";
  // The object is named so that it lives until the function returns and so spans the writing of
  // the blocks; an unnamed temporary would be gone before them.
  const RootW14Binding w14(context, rebinds_w14(body.custom_root_bindings));
  if (auto done = append_block_list(out, body.content, context); !done) return std::unexpected(std::move(done.error()));
  // WordprocessingML wants the final section properties as the last child of the body, hence after
  // the blocks.
  if (body.final_section_properties) out += write_section_properties(*body.final_section_properties);
  out += "</w:body></w:document>";
  return out;
}

}  // namespace qo::writer
