#pragma once
// Parses a small XML fragment for the property-reader tests and hands out its root element.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "xml/xml_reader.h"

namespace qo::reader::testing {

inline constexpr std::string_view kNamespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\""
    " xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"";

class Fragment {
 public:
  // The fragment's first element is the root; the usual prefixes are declared on it.
  explicit Fragment(std::string_view xml) {
    const std::size_t name_end = xml.find_first_of(" />", 1);
    std::string text(xml.substr(0, name_end));
    text += kNamespaces;
    text += xml.substr(name_end);
    xml::XmlLimits limits;
    xml::XmlBudget budget(limits);
    auto parsed = xml::parse_xml_tree(text, "t.xml", budget);
    if (!parsed) ADD_FAILURE() << parsed.error().message() << " in " << text;
    if (parsed) tree_ = std::move(*parsed);
  }

  const xml::XmlElement& root() const { return *tree_.root(); }
  const xml::XmlElement* operator->() const { return &root(); }
  std::span<const xml::XmlNode> children() const { return root().children; }

 private:
  xml::XmlTree tree_;
};

}  // namespace qo::reader::testing
