/*
 * Builds XML by appending to one string, leaving each start tag unfinished until the next call
 * shows what follows. Attributes can be added while the tag is open; a child, text or raw markup
 * first writes the pending '>', and ending the element at once makes it an empty one. finish runs
 * on an rvalue and gives up the buffer only when every element is closed.
 */
#include "xml/xml_writer.h"

#include "common/internal_fault.h"
#include "xml/xml_escape.h"

namespace qo::xml {

XmlWriter XmlWriter::with_capacity(std::size_t capacity) {
  XmlWriter writer;
  writer.output_.reserve(capacity);
  return writer;
}

XmlWriter XmlWriter::continuing(std::string&& text) {
  XmlWriter writer;
  writer.output_ = std::move(text);
  return writer;
}

void XmlWriter::close_start_tag() {
  if (start_tag_open_) {
    output_ += '>';
    start_tag_open_ = false;
  }
}

void XmlWriter::start_element(std::string_view name) {
  close_start_tag();
  output_ += '<';
  output_ += name;
  open_elements_.push_back(name);
  start_tag_open_ = true;
}

void XmlWriter::attribute(std::string_view name, std::string_view value) {
  if (!start_tag_open_) {
    throw qo::InternalFault("XML attributes must immediately follow start_element");
  }
  output_ += ' ';
  output_ += name;
  output_ += "=\"";
  escape_xml_attribute_into(value, output_);
  output_ += '"';
}

void XmlWriter::attribute_dynamic(std::string_view name, std::string_view value) {
  attribute(name, value);
}

void XmlWriter::text(std::string_view text) {
  close_start_tag();
  escape_xml_into(text, output_);
}

void XmlWriter::raw(std::string_view markup) {
  close_start_tag();
  output_ += markup;
}

void XmlWriter::end_element() {
  if (open_elements_.empty()) {
    throw qo::InternalFault("end_element requires a matching start_element");
  }
  // The view refers to the caller's characters, not to the stack slot, so it stays usable after
  // pop_back.
  const std::string_view name = open_elements_.back();
  open_elements_.pop_back();
  // Start "a" and end it gives <a/>, but a raw("") in between gives <a></a>, because even empty
  // content closes the start tag.
  if (start_tag_open_) {
    output_ += "/>";
    start_tag_open_ = false;
    return;
  }
  output_ += "</";
  output_ += name;
  output_ += '>';
}

void XmlWriter::end_empty_element_with_space() {
  if (open_elements_.empty()) {
    throw qo::InternalFault("end_empty_element_with_space requires a matching start_element");
  }
  open_elements_.pop_back();
  if (!start_tag_open_) {
    throw qo::InternalFault("end_empty_element_with_space requires an empty element");
  }
  output_ += " />";
  start_tag_open_ = false;
}

std::string XmlWriter::finish() && {
  close_start_tag();
  if (!open_elements_.empty()) {
    throw qo::InternalFault("finish requires every XML element to be closed");
  }
  return std::move(output_);
}

}  // namespace qo::xml
