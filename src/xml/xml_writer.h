#pragma once
// The streaming writer every part is written through: one output buffer, a stack of open
// element names and whether the last start tag is still open. Misuse by the caller is a
// programming fault and throws qo::InternalFault.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qo::xml {

class XmlWriter {
 public:
  static XmlWriter with_capacity(std::size_t capacity);
  // A writer that goes on after `text`, whose buffer it takes over; `finish` hands it back, so a
  // caller appending many small elements to one text never copies them.
  static XmlWriter continuing(std::string&& text);

  // Names are held as views: callers pass literals or text that outlives the writer.
  void start_element(std::string_view name);
  void attribute(std::string_view name, std::string_view value);
  void attribute_dynamic(std::string_view name, std::string_view value);
  void text(std::string_view text);
  void raw(std::string_view markup);
  void end_element();
  void end_empty_element_with_space();
  std::string finish() &&;

 private:
  void close_start_tag();

  std::string output_;
  std::vector<std::string_view> open_elements_;
  bool start_tag_open_ = false;
};

}  // namespace qo::xml
