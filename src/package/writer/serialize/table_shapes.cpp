/*
 * Writes the small pieces of markup that table properties repeat: revision attributes, widths,
 * margin groups, border groups and change wrappers. The element writers append to the caller's
 * XmlWriter, while wrap_property_change builds its own and returns text. Margin and border groups
 * are opened after a check that at least one side exists, so no empty group appears. A separate
 * lookup tells whether a w14 prefix binding is still in force within nested scopes.
 */
#include "package/writer/serialize/table_shapes.h"

#include <cmath>

#include "xml/namespaces.h"
#include "xml/number_format.h"
#include "common/white_space.h"

namespace qo::writer {

// Ids are whole, non-negative numbers; anything else is written as 0.
std::string revision_id_text(double id) {
  // The finiteness test is needed for positive infinity, which is not negative and equals its own
  // truncation. So 3 gives "3", while -1, 2.5 and infinity give "0".
  if (!std::isfinite(id) || id < 0 || std::trunc(id) != id) return "0";
  return xml::format_xml_number(id);
}

void write_revision_attributes(xml::XmlWriter& writer, const RevisionMark& revision) {
  writer.attribute("w:id", revision_id_text(revision.id));
  const std::string_view author = qo::trim_white_space(revision.author);
  // An author of nothing but white space is empty after trimming and also becomes "Unknown".
  writer.attribute("w:author", author.empty() ? std::string_view("Unknown") : author);
  if (revision.date) {
    const std::string_view date = qo::trim_white_space(*revision.date);
    if (!date.empty()) writer.attribute("w:date", date);
  }
}

// A width that is present is written even when its value is 0; absence alone suppresses the
// element.
void write_width_attributes(xml::XmlWriter& writer, const std::optional<WidthValue>& width,
                            std::string_view element_name) {
  if (!width) return;
  writer.start_element(element_name);
  writer.attribute("w:w", xml::format_rounded_int(width->value));
  writer.attribute("w:type", width->type);
  writer.end_element();
}

void write_side_elements(xml::XmlWriter& writer, const std::optional<SideWidths>& margins,
                         std::string_view group_name) {
  if (!margins || (!margins->top && !margins->bottom && !margins->left && !margins->right &&
                   !margins->start && !margins->end)) {
    return;
  }
  writer.start_element(group_name);
  write_width_attributes(writer, margins->top, "w:top");
  write_width_attributes(writer, margins->start, "w:start");
  write_width_attributes(writer, margins->left, "w:left");
  write_width_attributes(writer, margins->bottom, "w:bottom");
  write_width_attributes(writer, margins->end, "w:end");
  write_width_attributes(writer, margins->right, "w:right");
  writer.end_element();
}

// The array order sets the output order, while the number tells the callback which border to
// write. With top, start and bottom present, the callback gets 0, 8, 1. Reordering the array
// changes the markup; renumbering it changes which border is written.
void write_border_group(xml::XmlWriter& writer, const std::optional<BorderSides>& borders,
                        std::string_view group_name, const BorderSideWriter& write_side) {
  if (!borders) return;
  // Written in the schema's order of the ten sides a table or cell holds.
  const std::pair<bool, int> sides[] = {
      {borders->top, 0},      {borders->start, 8},    {borders->left, 2},
      {borders->bottom, 1},   {borders->end, 9},      {borders->right, 3},
      {borders->inside_h, 4}, {borders->inside_v, 5}, {borders->tl2br, 10},
      {borders->tr2bl, 11},
  };
  bool any = false;
  for (const auto& [present, index] : sides) any = any || present;
  if (!any) return;
  writer.start_element(group_name);
  for (const auto& [present, index] : sides) {
    if (present) write_side(writer, index);
  }
  writer.end_element();
}

void write_revision_element(xml::XmlWriter& writer, std::string_view element_name,
                            const RevisionMark& revision) {
  writer.start_element(element_name);
  write_revision_attributes(writer, revision);
  writer.end_element();
}

// The inner markup is copied unescaped, so it must already be well-formed XML. It follows the
// revision attributes because a start tag takes no attributes once content has begun.
std::string wrap_property_change(std::string_view element_name, const RevisionMark& revision,
                                 std::string_view inner_markup) {
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(inner_markup.size() + 128);
  writer.start_element(element_name);
  write_revision_attributes(writer, revision);
  writer.raw(inner_markup);
  writer.end_element();
  return std::move(writer).finish();
}

std::optional<ScopedBinding> w14_prefix_in_scope(std::span<const BindingScope> scopes,
                                                 const ScopedBinding& candidate) {
  if (candidate.name != xml::kW14Namespace) return std::nullopt;
  // Scopes run from outermost to innermost, so the search goes backwards and the first binding of
  // the prefix decides. If an outer tag binds w14 to the expected namespace and an inner one
  // rebinds it, the inner one is met first and the result is empty.
  for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
    for (const ScopedBinding& binding : *scope) {
      if (binding.prefix != candidate.prefix) continue;
      if (binding.name == xml::kW14Namespace) return candidate;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace qo::writer
