/*
 * Copies a picture's document properties into a PictureDocPr, with attribute texts passing through
 * one of two helpers. non_empty treats an empty value as absent, while as_written keeps it. The
 * hyperlink fields are filled only when an a:hlinkClick child exists, and a missing docPr gives
 * the default result.
 */
#include "package/reader/drawing/pictures/picture_doc_pr.h"

#include <string_view>

namespace qo::reader {
namespace {

std::optional<std::string> non_empty(std::optional<std::string_view> text) {
  if (!text || text->empty()) return std::nullopt;
  return std::string(*text);
}

// tooltip="" stays an empty string here, distinct from a missing tooltip.
std::optional<std::string> as_written(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return std::string(*text);
}

// The decorative mark: directly on wp:docPr, or inside its extension list
// (a:extLst/a:ext/adec:decorative), where writers put it.
bool has_decorative_mark(const xml::XmlElement& doc_pr) {
  if (xml::find_child_by_qname(doc_pr, "adec:decorative") != nullptr) return true;
  const xml::XmlElement* list = xml::find_child_by_qname(doc_pr, "a:extLst");
  if (list == nullptr) return false;
  // An extension list can hold several a:ext entries, so all are searched until one has the mark.
  for (const xml::XmlNode& node : list->children) {
    const xml::XmlElement* ext = node.as_element();
    if (ext != nullptr && ext->name == "a:ext" &&
        xml::find_child_by_qname(*ext, "adec:decorative") != nullptr) {
      return true;
    }
  }
  return false;
}

}  // namespace

PictureDocPr read_picture_doc_pr(const xml::XmlElement* doc_pr) {
  PictureDocPr result;
  if (!doc_pr) return result;
  result.id = non_empty(doc_pr->attr(std::nullopt, "id"));
  result.name = non_empty(doc_pr->attr(std::nullopt, "name"));
  result.descr = non_empty(doc_pr->attr(std::nullopt, "descr"));
  result.title = non_empty(doc_pr->attr(std::nullopt, "title"));
  // Either form of the mark is enough. A missing attribute compares unequal to "1" and so reads as
  // false.
  result.decorative = doc_pr->attr(std::nullopt, "decorative") == "1" || has_decorative_mark(*doc_pr);
  result.hidden = doc_pr->attr(std::nullopt, "hidden") == "1";
  if (const xml::XmlElement* click = xml::find_child_by_qname(*doc_pr, "a:hlinkClick")) {
    result.hyperlink_id = non_empty(click->attr("r", "id"));
    result.tooltip = as_written(click->attr(std::nullopt, "tooltip"));
    result.target_frame = as_written(click->attr(std::nullopt, "tgtFrame"));
    // History is on unless switched off: a missing attribute differs from "0" and gives true.
    result.history = click->attr(std::nullopt, "history") != "0";
  }
  return result;
}

}  // namespace qo::reader
