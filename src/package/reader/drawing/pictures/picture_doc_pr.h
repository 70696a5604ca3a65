#pragma once
// What a picture takes from its wp:docPr: identity texts, the decorative and hidden flags, and
// the click hyperlink's relationship id with its tooltip, target frame and history flag.
#include <optional>
#include <string>

#include "xml/xml_node.h"

namespace qo::reader {

struct PictureDocPr {
  std::optional<std::string> id;  // empty attribute values count as absent
  std::optional<std::string> name;
  std::optional<std::string> descr;
  std::optional<std::string> title;
  bool decorative = false;
  bool hidden = false;
  std::optional<std::string> hyperlink_id;
  std::optional<std::string> tooltip;    // empty values kept
  std::optional<std::string> target_frame;
  std::optional<bool> history;  // present only with an a:hlinkClick
};

PictureDocPr read_picture_doc_pr(const xml::XmlElement* doc_pr);

}  // namespace qo::reader
