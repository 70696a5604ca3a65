/*
 * Turns the tracked formatting changes of tables, rows and cells into records that pair the
 * formatting before a change with the formatting after it. The three single-change readers hand a
 * nested element name, a type text and a property reader to one shared template. That template
 * reads the earlier formatting from the nested element and copies the later one from its caller,
 * so the caller must have read the current properties first. The list reader runs the table reader
 * over the matching children in document order.
 */
#include "package/reader/properties/revision_readers.h"

#include <string>

#include "common/white_space.h"
#include "package/reader/properties/table_properties_reader.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

std::optional<std::string> revision_readers_trimmed_nonempty(std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  // The trimmed view still points into the caller's text, so the result is returned as a copy that
  // does not depend on it.
  const std::string_view trimmed = trim_white_space(*value);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

// The common shape of the three table change readers: previous formatting from the nested
// properties element, current formatting copied from the caller.
template <class Change, class Formatting, class Reader>
std::optional<Change> read_change(const XmlElement& change, std::string_view nested,
                                  const std::optional<Formatting>& current, const char* type,
                                  Reader read_nested) {
  std::optional<Formatting> previous;
  if (const XmlElement* inner = xml::find_child(change, "w", nested)) previous = read_nested(inner);
  // One side is enough for a record: the nested element may be missing or read as nothing while
  // the current formatting is set, or the reverse.
  if (!previous && !current) return std::nullopt;
  Change record;
  record.type = type;
  record.info = read_tracked_change_info(change);
  record.previous_formatting = std::move(previous);
  record.current_formatting = current;
  return record;
}

}  // namespace

model::TrackedChangeInfo read_tracked_change_info(const XmlElement& element) {
  model::TrackedChangeInfo info;
  const auto id = element.attr_number("w", "id");
  // A missing or negative id becomes 0, so -3 gives 0 and 7 stays 7. Several changes can therefore
  // share the id 0.
  info.id = (id && *id >= 0) ? *id : 0.0;
  info.author = revision_readers_trimmed_nonempty(element.attr("w", "author")).value_or("Unknown");
  info.date = revision_readers_trimmed_nonempty(element.attr("w", "date"));
  return info;
}

std::optional<std::vector<model::TablePropertyChange>> read_tbl_pr_changes(
    const XmlElement* tbl_pr, const std::optional<model::TableFormatting>& current) {
  if (tbl_pr == nullptr) return std::nullopt;
  std::vector<model::TablePropertyChange> changes;
  for (const xml::XmlNode& child : tbl_pr->children) {
    const XmlElement* element = child.as_element();
    if (element == nullptr || !xml::qname_matches(element->name, "w", "tblPrChange")) continue;
    if (auto change = read_tbl_pr_change(*element, current)) changes.push_back(std::move(*change));
  }
  if (changes.empty()) return std::nullopt;
  return changes;
}

std::optional<model::TablePropertyChange> read_tbl_pr_change(
    const XmlElement& change, const std::optional<model::TableFormatting>& current) {
  return read_change<model::TablePropertyChange>(change, "tblPr", current, "tablePropertyChange",
                                                 read_table_properties);
}

std::optional<model::TableRowPropertyChange> read_tr_pr_change(
    const XmlElement& change, const std::optional<model::TableRowFormatting>& current) {
  return read_change<model::TableRowPropertyChange>(change, "trPr", current,
                                                    "tableRowPropertyChange", read_row_properties);
}

std::optional<model::TableCellPropertyChange> read_tc_pr_change(
    const XmlElement& change, const std::optional<model::TableCellFormatting>& current) {
  return read_change<model::TableCellPropertyChange>(
      change, "tcPr", current, "tableCellPropertyChange", read_cell_properties);
}

}  // namespace qo::reader
