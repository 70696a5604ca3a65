/*
 * Keeps running totals of what a parse consumes and refuses the step that would pass a limit. Each
 * method hands its own counter, limit and limit name to one of two shared helpers, which add one
 * or a byte size. A refusal is returned as an error value built from the limit name and the part,
 * and nothing here resets a total.
 */
#include "xml/parse_budget.h"

#include <limits>
#include <string>

namespace qo::xml {

ParseResult count_one(std::uint64_t& counter, std::uint64_t limit, std::string_view limit_name,
                      std::string_view part) {
  // The maximum is tested first because counter + 1 would wrap to 0 and pass. With limit 3 the
  // third call succeeds and the fourth fails, leaving the counter at 3.
  if (counter == std::numeric_limits<std::uint64_t>::max() || counter + 1 > limit) {
    return std::unexpected(resource_limit_error(std::string(limit_name), std::string(part)));
  }
  ++counter;
  return {};
}

ParseResult charge_bytes(std::uint64_t& total, std::uint64_t bytes, std::uint64_t limit,
                         std::string_view limit_name, std::string_view part) {
  // Subtracting from the maximum cannot wrap, while total + bytes could. With total 90 and limit
  // 100, 10 bytes pass and 11 are refused.
  if (bytes > std::numeric_limits<std::uint64_t>::max() - total || total + bytes > limit) {
    return std::unexpected(resource_limit_error(std::string(limit_name), std::string(part)));
  }
  total += bytes;
  return {};
}

ParseResult ParseBudget::count_block(std::string_view part) {
  return count_one(blocks, limits.blocks, "blocks", part);
}
ParseResult ParseBudget::count_paragraph(std::string_view part) {
  return count_one(paragraphs, limits.paragraphs, "paragraphs", part);
}
ParseResult ParseBudget::count_comment(std::string_view part) {
  return count_one(comments, limits.comments, "comments", part);
}
ParseResult ParseBudget::count_leaf_value(std::string_view part) {
  return count_one(leafValues, limits.leafValues, "leafValues", part);
}
ParseResult ParseBudget::count_relationship(std::string_view part) {
  return count_one(relationships, limits.relationships, "relationships", part);
}
ParseResult ParseBudget::count_table(std::string_view part) {
  return count_one(tables, limits.tables, "tables", part);
}
ParseResult ParseBudget::count_table_row(std::string_view part) {
  return count_one(tableRows, limits.tableRows, "tableRows", part);
}
ParseResult ParseBudget::count_table_cell(std::string_view part) {
  return count_one(tableCells, limits.tableCells, "tableCells", part);
}
ParseResult ParseBudget::count_note(std::string_view part) {
  return count_one(notes, limits.notes, "notes", part);
}
ParseResult ParseBudget::count_xml_event(std::string_view part) {
  return count_one(xmlEvents, limits.xmlEvents, "xmlEvents", part);
}

ParseResult ParseBudget::charge_xml_bytes(std::uint64_t bytes, std::string_view part) {
  return charge_bytes(xmlBytes, bytes, limits.xmlBytes, "xmlBytes", part);
}
// Charging text here does not add to xmlBytes, so each limit is reached on its own.
ParseResult ParseBudget::charge_xml_text_bytes(std::uint64_t bytes, std::string_view part) {
  return charge_bytes(xmlTextBytes, bytes, limits.xmlTextBytes, "xmlTextBytes", part);
}

}  // namespace qo::xml
