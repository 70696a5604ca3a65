/*
 * Writes the model's numbering definitions as a new part and ties it into the package. Numbering
 * the package already has wins: a part under the fixed name, or a numbering relationship of the
 * main part, ends the call with nothing changed. Otherwise the abstract definitions are written
 * first and the instances that refer to them by id second. The finished part is put into the set,
 * then its content type is registered, and the relationship is stored last.
 */
#include "package/writer/numbering_part.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/paragraph_formatting.h"
#include "package/writer/content_types.h"
#include "package/writer/main_part.h"
#include "package/writer/relationships_editor.h"
#include "xml/number_format.h"

namespace qo::writer {
namespace {

constexpr std::string_view kNumberingPart = "word/numbering.xml";
constexpr std::string_view kNumberingContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
constexpr std::string_view kNumberingRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering";

void numbering_value_element(xml::XmlWriter& writer, std::string_view name, std::string_view value) {
  writer.start_element(name);
  writer.attribute("w:val", value);
  writer.end_element();
}

// A missing hanging flag counts as false. A first-line indent of 0 alone writes nothing, but 0
// with the hanging flag set still writes w:hanging="0".
void numbering_indentation(xml::XmlWriter& writer, const model::ParagraphFormatting& properties) {
  const bool hanging = properties.hanging_indent.value_or(false);
  const std::optional<double> first_indent = properties.indent_first_line;
  const bool first_line_zero = !first_indent || (!hanging && *first_indent == 0);
  // Leaves before any element is started, so a level without indentation gets no empty w:pPr.
  if (!properties.indent_left && !properties.indent_right && first_line_zero) return;
  writer.start_element("w:pPr");
  writer.start_element("w:ind");
  if (properties.indent_left) writer.attribute_dynamic("w:left", xml::format_rounded_int(properties.indent_left));
  if (properties.indent_right) writer.attribute_dynamic("w:right", xml::format_rounded_int(properties.indent_right));
  // The flag gives the direction and w:hanging takes no sign, so the size is written: -360 and 360
  // both become w:hanging="360".
  if (first_indent && hanging) {
    writer.attribute_dynamic("w:hanging", xml::format_rounded_int(std::fabs(*first_indent)));
  } else if (first_indent && *first_indent != 0) {
    writer.attribute_dynamic("w:firstLine", xml::format_rounded_int(*first_indent));
  }
  writer.end_element();
  writer.end_element();
}

// An absent text and an empty one are treated alike: the caller leaves the element out instead of
// writing an empty w:val.
bool numbering_text_set(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

// The children follow the order the WordprocessingML schema fixes for w:lvl, so a new one must go
// in at its schema position. The format and the level text are written even when empty, while the
// others depend on the model holding them.
void write_numbering_level(xml::XmlWriter& writer, const model::ListLevel& level) {
  writer.start_element("w:lvl");
  writer.attribute_dynamic("w:ilvl", xml::format_rounded_int(level.ilvl));
  if (level.start) numbering_value_element(writer, "w:start", xml::format_rounded_int(level.start));
  numbering_value_element(writer, "w:numFmt", level.num_fmt);
  if (numbering_text_set(level.suffix)) numbering_value_element(writer, "w:suff", *level.suffix);
  numbering_value_element(writer, "w:lvlText", level.lvl_text);
  if (numbering_text_set(level.lvl_jc)) numbering_value_element(writer, "w:lvlJc", *level.lvl_jc);
  if (level.p_pr) numbering_indentation(writer, *level.p_pr);
  writer.end_element();
}

std::expected<void, SaveError> write_numbering_part(
    const std::optional<model::NumberingDefinitions>& numbering, PackageParts& parts) {
  // One list with content is enough to write the part; only when both are empty, or there is no
  // numbering at all, is none made.
  if (!numbering || (numbering->abstract_nums.empty() && numbering->nums.empty())) return {};
  // get_part also sees parts added during this save, so a second call finds the first one's part
  // and does nothing.
  if (parts.get_part(kNumberingPart)) return {};
  RelationshipsEditor relationships = RelationshipsEditor::open(parts, parts.main_part_path());
  // A numbering part the main part reaches under another name is kept too: a second one
  // would give the document two numbering relationships.
  if (relationships.holds_type(kNumberingRelationshipType)) return {};

  xml::XmlWriter writer = xml::XmlWriter::with_capacity(4096);
  writer.raw(kXmlDeclaration);
  writer.raw("\n");
  writer.start_element("w:numbering");
  writer.attribute("xmlns:w", "http://schemas.openxmlformats.org/wordprocessingml/2006/main");
  // The schema wants all w:abstractNum elements before the first w:num, so the two lists cannot be
  // written in one mixed loop.
  for (const model::AbstractNumbering& abstract : numbering->abstract_nums) {
    writer.start_element("w:abstractNum");
    writer.attribute_dynamic("w:abstractNumId", xml::format_rounded_int(abstract.abstract_num_id));
    writer.raw("");
    if (numbering_text_set(abstract.multi_level_type)) {
      numbering_value_element(writer, "w:multiLevelType", *abstract.multi_level_type);
    }
    // Pointers are sorted because the model is const and its levels need no copy. Levels held as
    // 2, 0, 1 are written 0, 1, 2, and levels with the same number keep their model order.
    // std::strong_order gives a total order even for floating-point values such as NaN, which the
    // sort relies on.
    std::vector<const model::ListLevel*> levels;
    for (const model::ListLevel& level : abstract.levels) levels.push_back(&level);
    std::ranges::stable_sort(levels, [](const model::ListLevel* a, const model::ListLevel* b) {
      return std::strong_order(a->ilvl, b->ilvl) < 0;
    });
    for (const model::ListLevel* level : levels) write_numbering_level(writer, *level);
    writer.end_element();
  }
  for (const model::NumberingInstance& instance : numbering->nums) {
    writer.start_element("w:num");
    writer.attribute_dynamic("w:numId", xml::format_rounded_int(instance.num_id));
    numbering_value_element(writer, "w:abstractNumId", xml::format_rounded_int(instance.abstract_num_id));
    // A named empty vector gives both sides of the choice below the same type, so the loop borrows
    // the instance's list. A temporary there would make it a copy.
    static const std::vector<model::LevelOverride> kNoOverrides;
    for (const model::LevelOverride& override_record :
         instance.level_overrides ? *instance.level_overrides : kNoOverrides) {
      writer.start_element("w:lvlOverride");
      writer.attribute_dynamic("w:ilvl", xml::format_rounded_int(override_record.ilvl));
      writer.raw("");
      // An override may carry a new start, a whole level, both or neither; the schema puts
      // w:startOverride before w:lvl.
      if (override_record.start_override) {
        numbering_value_element(writer, "w:startOverride", xml::format_rounded_int(override_record.start_override));
      }
      if (override_record.lvl) write_numbering_level(writer, *override_record.lvl);
      writer.end_element();
    }
    writer.end_element();
  }
  writer.end_element();
  // finish consumes the writer, so nothing can be written to it after this. The part stays in the
  // set even if a registration below fails.
  parts.put_part(kNumberingPart, std::move(writer).finish());

  if (auto registered = register_part_content_type(parts, kNumberingPart, kNumberingContentType); !registered) {
    return registered;
  }
  // A relationship that already leads to this part is enough. The content type has been registered
  // by then, so this early return skips only the new relationship.
  if (relationships.id_for_part(kNumberingPart)) return {};
  if (auto added = relationships.add(relationships.next_id(), kNumberingRelationshipType,
                                     relationships.target_for(kNumberingPart), false);
      !added) {
    return added;
  }
  // Reached only once the relationship was added, so a failed add stores nothing.
  relationships.store(parts);
  return {};
}

}  // namespace qo::writer
