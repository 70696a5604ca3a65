/*
 * Yields no chart for any root element, without looking at its content.
 */
#include "parse/reader/chart_part_reader.h"

namespace qo::reader {

std::optional<model::Chart> read_chart_part(const xml::XmlElement&) { return std::nullopt; }

}  // namespace qo::reader
