// Writing an element subtree back as markup, with an explicit stack so depth is unbounded.
#include <vector>

#include "xml/xml_escape.h"
#include "xml/xml_node.h"

namespace qo::xml {

namespace {

void append_cdata(std::string_view content, std::string& out) {
  // "]]>" cannot stand inside one section: end it after "]]" and start another before ">".
  out += "<![CDATA[";
  std::size_t start = 0;
  for (std::size_t found = content.find("]]>"); found != std::string_view::npos;
       found = content.find("]]>", start)) {
    append_xml_legal(content.substr(start, found - start), out);
    out += "]]]]><![CDATA[>";
    start = found + 3;
  }
  append_xml_legal(content.substr(start), out);
  out += "]]>";
}

// Writes the start tag; returns whether the element has children (and so needs an end tag).
bool append_start_tag(const XmlElement& element, std::string& out, unsigned value_flags) {
  out += '<';
  out += element.name;
  for (const XmlAttribute& attribute : element.attributes) {
    out += ' ';
    out += attribute.name;
    out += "=\"";
    append_escaped(attribute.value, out, value_flags);
    out += '"';
  }
  if (element.children.empty()) {
    out += "/>";
    return false;
  }
  out += '>';
  return true;
}

void append_end_tag(const XmlElement& element, std::string& out) {
  out += "</";
  out += element.name;
  out += '>';
}

void write_subtree(const XmlElement& root, std::string& out, unsigned value_flags) {
  struct Frame {
    const XmlElement* element;
    std::size_t next_child;
  };
  if (!append_start_tag(root, out, value_flags)) return;
  std::vector<Frame> stack{{&root, 0}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next_child == frame.element->children.size()) {
      append_end_tag(*frame.element, out);
      stack.pop_back();
      continue;
    }
    const XmlNode& child = frame.element->children[frame.next_child++];
    if (const XmlElement* element = child.as_element()) {
      if (append_start_tag(*element, out, value_flags)) stack.push_back({element, 0});
    } else if (child.is_text()) {
      append_escaped(child.text(), out, kEscapeAmpLtGt);
    } else {
      append_cdata(child.text(), out);
    }
  }
}

}  // namespace

void XmlElement::write_xml(std::string& out) const {
  write_subtree(*this, out, kEscapeQuot | kEscapeWhitespace);
}

void XmlElement::write_xml_apos(std::string& out) const {
  write_subtree(*this, out, kEscapeQuot | kEscapeApos | kEscapeWhitespace);
}

std::string XmlElement::to_xml_string() const {
  std::string out;
  write_xml(out);
  return out;
}

}  // namespace qo::xml
