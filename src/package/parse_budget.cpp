/*
 * Charges the document and XML counters of one open against its limits. Each counting method ties
 * a counter to its limit and to the limit's name, and the free functions hand the arithmetic to
 * the XML layer, so both groups of counters follow the same rules. Nothing here resets a counter:
 * the totals run across all parts read with the same budget.
 */
#include "package/parse_budget.h"

namespace qo::package {

ParseResult count_one(std::uint64_t& counter, std::uint64_t limit, std::string_view limit_name,
                      std::string_view part) {
  // With a limit of 3 and a counter at 2, this call succeeds and leaves 3; the next one fails and
  // the counter stays at 3.
  return xml::count_one(counter, limit, limit_name, part);
}

ParseResult charge_bytes(std::uint64_t& total, std::uint64_t bytes, std::uint64_t limit,
                         std::string_view limit_name, std::string_view part) {
  return xml::charge_bytes(total, bytes, limit, limit_name, part);
}

ParseResult ParseBudget::count_block(std::string_view part) {
  // The literal is the name shown in the resource-limit error and also appears in
  // kParseLimitFields, so a renamed limit has to change in both places. The same holds for the
  // methods below.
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
  // Rows, like cells, are totalled over the whole open and not per table, so many small tables can
  // reach the limit as well as one large table.
  return count_one(tableRows, limits.tableRows, "tableRows", part);
}
ParseResult ParseBudget::count_table_cell(std::string_view part) {
  return count_one(tableCells, limits.tableCells, "tableCells", part);
}
ParseResult ParseBudget::count_note(std::string_view part) {
  return count_one(notes, limits.notes, "notes", part);
}

ParseResult ParseBudget::charge_xml_bytes(std::uint64_t bytes, std::string_view part) {
  // The base class has to be named: this method hides the one it inherits, and an unqualified call
  // would call itself without end.
  return xml::XmlBudget::charge_xml_bytes(bytes, part);
}
ParseResult ParseBudget::charge_xml_text_bytes(std::uint64_t bytes, std::string_view part) {
  return xml::XmlBudget::charge_xml_text_bytes(bytes, part);
}

}  // namespace qo::package
