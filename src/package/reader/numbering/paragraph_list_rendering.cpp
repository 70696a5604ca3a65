/*
 * Works out the list rendering of one paragraph from its own numbering or that of its style. The
 * numbering is settled first and written back into the formatting, then the shared rendering is
 * computed, a bullet's marker is mapped to a plain Unicode character, and last the level's indents
 * are added where the paragraph has not set its own.
 */
#include "package/reader/numbering/paragraph_list_rendering.h"

#include <set>

#include "common/utf8.h"
#include "common/white_space.h"
#include "package/reader/numbering/numbering_rendering.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

// A set flag means the paragraph side decides that indent, so the level's value is held back.
struct IndentFlags {
  bool left = false;
  bool first_line = false;
};

// Which indents the paragraph style chain sets itself.
IndentFlags style_chain_indents(const model::ParagraphFormatting& formatting,
                                const StyleTable* styles) {
  IndentFlags flags;
  if (styles == nullptr || !formatting.style_id) return flags;
  std::set<std::string> visited;
  std::optional<std::string> current = formatting.style_id;
  // The visited set ends the walk when styles are based on each other in a circle: for A, B, A the
  // second insert of A fails.
  while (current && visited.insert(*current).second) {
    const model::StyleDefinition* style = styles->find(*current);
    if (style == nullptr) break;
    if (const auto& ppr = style->p_pr) {
      if (ppr->indent_left || ppr->indent_left_chars) flags.left = true;
      if (ppr->indent_first_line || ppr->hanging_indent || ppr->indent_first_line_chars) {
        flags.first_line = true;
      }
    }
    // Flags are only ever set, so further ancestors could not change the result.
    if (flags.left && flags.first_line) break;
    current = style->based_on;
  }
  return flags;
}

// A zero is treated as no indent of its own: "0" gives false and "360" true. Text without a
// leading integer counts as set.
bool counts_as_first_line(std::string_view value) {
  const auto number = xml::parse_leading_int(value);
  return !number || *number != 0;
}

IndentFlags own_indents(const xml::XmlElement* ppr, IndentFlags style) {
  const xml::XmlElement* ind = ppr ? xml::find_child(*ppr, "w", "ind") : nullptr;
  if (ind == nullptr) return style;
  // Starts from the style's flags, so direct attributes can add to them but not clear them.
  IndentFlags own = style;
  for (std::string_view name : {"left", "start", "leftChars", "startChars"}) {
    // Presence alone is enough here; a left indent of 0 still overrides the level's.
    if (ind->attr("w", name)) own.left = true;
  }
  // The first attribute present in this order decides alone, because of the break. With firstLine
  // "0" the later names are not looked at.
  for (std::string_view name : {"firstLine", "hanging", "firstLineChars", "hangingChars"}) {
    if (const auto value = ind->attr("w", name)) {
      if (counts_as_first_line(*value)) own.first_line = true;
      break;
    }
  }
  return own;
}

}  // namespace

std::optional<model::ListRendering> compute_paragraph_list_rendering(
    model::ParagraphFormatting& formatting, const xml::XmlElement* ppr, const StyleTable* styles,
    const NumberingLookup* numbering) {
  bool from_style = false;
  if (!formatting.num_pr) {
    const model::StyleDefinition* style =
        (styles && formatting.style_id) ? styles->find(*formatting.style_id) : nullptr;
    if (style == nullptr || !style->p_pr || !style->p_pr->num_pr) return std::nullopt;
    // Written to the caller's formatting before the checks below, so the paragraph keeps its
    // style's numbering even when no rendering results.
    formatting.num_pr = style->p_pr->num_pr;
    formatting.num_pr_from_style = style->p_pr->num_pr;
    from_style = true;
  }
  if (numbering == nullptr) return std::nullopt;
  auto rendering = compute_list_rendering(formatting.num_pr->num_id, formatting.num_pr->ilvl,
                                          *numbering);
  if (!rendering) return std::nullopt;
  if (rendering->is_bullet) rendering->marker = normalize_bullet_marker(rendering->marker);

  // Resolved again because the rendering does not carry the level's paragraph properties.
  const auto level = resolve_level(*numbering, rendering->num_id, rendering->level);
  if (level && level->p_pr) {
    // Style indents outrank the level's only when the numbering itself came from the style. With
    // direct numbering the flags start clear, and only the paragraph's own w:ind can hold the
    // level's indents back.
    const IndentFlags style = from_style ? style_chain_indents(formatting, styles) : IndentFlags{};
    const IndentFlags own = own_indents(ppr, style);
    if (!own.left) rendering->indent_left = level->p_pr->indent_left;
    // First-line and hanging indents are taken or left as a pair, so values from two sources are
    // not mixed.
    if (!own.first_line) {
      rendering->indent_first_line = level->p_pr->indent_first_line;
      rendering->hanging_indent = level->p_pr->hanging_indent;
    }
  }
  return rendering;
}

// Known symbols are chosen by the first code point alone, and whatever follows it is dropped: a
// marker "o" becomes U+25CB. A blank marker gives the round bullet.
std::string normalize_bullet_marker(std::string_view marker) {
  if (trim_white_space(marker).empty()) return "\u2022";
  std::size_t offset = 0;
  const std::int32_t first = next_utf8_code_point(marker, offset);
  switch (first) {
    case 0x2D: return "-";
    case 0x3E: return ">";
    case 0x6E: case 0xA7: case 0x25A0: case 0xF06E: case 0xF0A7: return "\u25A0";
    case 0x6F: case 0x71: case 0x25CB: case 0xF06F: return "\u25CB";
    case 0x75: case 0x25C6: return "\u25C6";
    case 0x76: return "\u2756";
    case 0xA8: case 0xFB: case 0xFC: case 0xFE: case 0xF0FC: return "\u2713";
    case 0xB7: case 0x2022: case 0xF0B7: return "\u2022";
    case 0x2013: return "\u2013";
    case 0x2014: return "\u2014";
    case 0x25A1: return "\u25A1";
    case 0x25C7: return "\u25C7";
    case 0x25CF: return "\u25CF";
    default: break;
  }
  // This must follow the switch, since mapped codes such as 0xF0A7 lie in the private-use range
  // too. An unmapped code there, such as 0xF000, gives the round bullet.
  const bool control_or_private = first < 0x20 || (first >= 0x7F && first <= 0x9F) ||
                                  (first >= 0xE000 && first <= 0xF8FF);
  if (control_or_private) return "\u2022";
  // Other markers keep their full text, not just the first character.
  return std::string(marker);
}

}  // namespace qo::reader
