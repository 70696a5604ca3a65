/*
 * Collects facts about comments from up to three companion parts into lookup tables.
 * read_companion does the shared work: it parses a part, finds its root and hands each direct
 * child with the wanted local name to a visitor that fills the tables. Paragraph identifiers pass
 * through ascii_upper on the way in, so spellings that differ in case meet. A missing part adds
 * nothing, while a parse failure ends the whole read with its error.
 */
#include "package/reader/stories/comment_companions.h"

#include "common/ascii.h"
#include "common/utf8.h"
#include "package/reader/parts/xml_root.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

// Counted in UTF-16 units, not bytes; the comments loader cuts the identifiers it takes from
// attributes to the same length.
constexpr std::size_t kDurableIdUnits = 255;

using ItemVisitor = void (*)(const xml::XmlElement& item, CommentCompanions& tables);

// The second prefix is asked only when the first gives nothing, so the first wins when both are
// present.
std::optional<std::string_view> either_attr(const xml::XmlElement& item, std::string_view first,
                                            std::string_view second, std::string_view local) {
  if (auto found = item.attr(first, local)) return found;
  return item.attr(second, local);
}

void read_extensible_item(const xml::XmlElement& item, CommentCompanions& tables) {
  const auto para_id = either_attr(item, "w16cex", "w15", "paraId");
  const auto date = either_attr(item, "w16cex", "w15", "dateUtc");
  // A date without a paragraph identifier could not be looked up, and an identifier without a date
  // has nothing to store, so either gap skips the item.
  if (!para_id || !date) return;
  tables.dates_by_para_id.insert(ascii_upper(*para_id), std::string(*date));
}

void read_extended_item(const xml::XmlElement& item, CommentCompanions& tables) {
  const auto para_id = item.attr("w15", "paraId");
  if (!para_id) return;
  std::string key = ascii_upper(*para_id);
  // The parent entry has to be stored before the done check, which moves the key away. The two
  // facts are independent: an item may give both, one or neither.
  if (const auto parent = item.attr("w15", "paraIdParent")) {
    tables.parent_by_para_id.insert(key, ascii_upper(*parent));
  }
  // Only "1" marks a thread done here, unlike the attribute on the comment itself.
  if (item.attr("w15", "done") == "1") tables.done_para_ids.insert(std::move(key));
}

void read_ids_item(const xml::XmlElement& item, CommentCompanions& tables) {
  const auto para_id = item.attr("w16cid", "paraId");
  const auto durable_id = item.attr("w16cid", "durableId");
  if (!para_id || !durable_id) return;
  tables.durable_id_by_para_id.insert(ascii_upper(*para_id),
                                      truncate_utf16_units(*durable_id, kDurableIdUnits));
}

package::ParseResult read_companion(std::optional<std::string_view> bytes, std::string_view part,
                                    std::string_view item_name, ItemVisitor visit,
                                    CommentCompanions& tables, package::ParseBudget& budget) {
  // No bytes, or a tree without a root element, counts as success with no facts; only a failed
  // parse is an error.
  if (!bytes) return {};
  auto nodes = xml::parse_part_xml(*bytes, part, budget, xml::XmlInput::Lasting);
  if (!nodes) return std::unexpected(std::move(nodes.error()));
  const xml::XmlElement* root = root_element(*nodes);
  if (root == nullptr) return {};
  for (const xml::XmlNode& child : root->children) {
    const xml::XmlElement* item = child.as_element();
    if (item != nullptr && xml::local_name(item->name) == item_name) visit(*item, tables);
  }
  return {};
}

}  // namespace

// The parts share one budget and are read in a fixed order, so when several are broken the error
// comes from the first of extensible, extended and ids.
std::expected<CommentCompanions, package::DocxParseError> read_comment_companions(
    const CommentCompanionParts& parts, package::ParseBudget& budget) {
  CommentCompanions tables;
  if (auto read = read_companion(parts.extensible, "word/commentsExtensible.xml", "comment",
                                 read_extensible_item, tables, budget);
      !read) {
    return std::unexpected(std::move(read.error()));
  }
  if (auto read = read_companion(parts.extended, "word/commentsExtended.xml", "commentEx",
                                 read_extended_item, tables, budget);
      !read) {
    return std::unexpected(std::move(read.error()));
  }
  if (auto read = read_companion(parts.ids, "word/commentsIds.xml", "commentId", read_ids_item,
                                 tables, budget);
      !read) {
    return std::unexpected(std::move(read.error()));
  }
  return tables;
}

// The helper turns the unit limit into a byte offset. For "ab" followed by an emoji, which takes
// two units, a limit of 3 gives "ab", since the emoji would bring the length to 4.
std::string truncate_utf16_units(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, utf8_offset_at_most_utf16(text, limit)));
}

std::string ascii_upper(std::string_view text) {
  std::string upper(text);
  for (char& byte : upper) byte = ascii_upper_byte(byte);
  return upper;
}

}  // namespace qo::reader
