/*
 * Wraps what the xml layer reads from an element in model records whose second field starts empty;
 * capture_foreign_with_ordinal can fill it for raw markup.
 */
#include "package/reader/content/element_records.h"

#include "xml/fragment_validation.h"

namespace qo::model {

std::optional<RawInlineXml> capture_foreign_element(const xml::XmlElement& element) {
  auto markup = xml::capture_foreign_element(element);
  if (!markup) return std::nullopt;
  return RawInlineXml{std::move(*markup), std::nullopt};
}

BookmarkEnd read_bookmark_end(const xml::XmlElement& element) {
  return BookmarkEnd{xml::read_bookmark_end(element), std::nullopt};
}

}  // namespace qo::model
