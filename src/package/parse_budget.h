#pragma once
// The running counters of one open, charged by every reader against one set of limits.
#include <cstdint>
#include <expected>
#include <string_view>
#include <unordered_map>

#include "package/parse_error.h"
#include "package/parse_limits.h"
#include "xml/xml_limits.h"

namespace qo::package {

using ParseResult = std::expected<void, DocxParseError>;

// The XML counters every XML read of the open charges, and the document counters beside them.
struct ParseBudget : xml::XmlBudget {
  explicit ParseBudget(const ParseLimits& open_limits) : xml::XmlBudget(open_limits), limits(open_limits) {}

  const ParseLimits& limits;  // the same limits the XML counters are charged against
  std::uint64_t relationships = 0;
  std::uint64_t leafValues = 0;
  std::uint64_t blocks = 0;
  std::uint64_t paragraphs = 0;
  std::uint64_t tables = 0;
  std::uint64_t tableRows = 0;
  std::uint64_t tableCells = 0;
  std::uint64_t notes = 0;
  std::uint64_t comments = 0;
  bool record_source_ordinals = false;
  // The field records the JSON form writes for each finished field that holds other fields (any
  // other field writes one), the fields read, and the records the form writes beyond the first
  // copy of each, for the open; the field readers keep them (field_copies.h).
  std::unordered_map<const void*, std::uint64_t> field_weights;
  std::uint64_t field_records = 0;
  std::uint64_t repeated_field_records = 0;

  // Each adds one to its counter; past the limit it fails and leaves the counter unchanged.
  ParseResult count_block(std::string_view part);
  ParseResult count_paragraph(std::string_view part);
  ParseResult count_comment(std::string_view part);
  ParseResult count_leaf_value(std::string_view part);
  ParseResult count_relationship(std::string_view part);
  ParseResult count_table(std::string_view part);
  ParseResult count_table_row(std::string_view part);
  ParseResult count_table_cell(std::string_view part);
  ParseResult count_note(std::string_view part);

  // Byte charges are taken whole before the item is kept.
  ParseResult charge_xml_bytes(std::uint64_t bytes, std::string_view part);
  ParseResult charge_xml_text_bytes(std::uint64_t bytes, std::string_view part);
};

// Counting by one against any limit: a limit of N admits exactly N items.
ParseResult count_one(std::uint64_t& counter, std::uint64_t limit, std::string_view limit_name,
                      std::string_view part);

// Adds `bytes` to a running total; overflow or a total above the limit fails.
ParseResult charge_bytes(std::uint64_t& total, std::uint64_t bytes, std::uint64_t limit,
                         std::string_view limit_name, std::string_view part);

}  // namespace qo::package
