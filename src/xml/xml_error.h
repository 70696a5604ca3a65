#pragma once
// What can go wrong while XML is read: unsafe markup, a limit reached, malformed text, or a
// fragment that does not have the shape asked of it.
#include <cstdint>
#include <expected>
#include <string>

namespace qo::xml {

enum class XmlErrorKind {
  UnsafeXml,
  ResourceLimit,
  MalformedXml,
  RefusedFragment,
};

struct XmlError {
  XmlErrorKind kind = XmlErrorKind::MalformedXml;
  std::string part;        // name of the text read; empty for RefusedFragment
  std::string text;        // reason, limit name or message, depending on the kind
  std::uint64_t position = 0;  // MalformedXml only: byte offset in the input the reader saw

  std::string message() const;

  bool operator==(const XmlError&) const = default;
};

using XmlResult = std::expected<void, XmlError>;

XmlError unsafe_xml_error(std::string part, std::string reason);
XmlError resource_limit_error(std::string limit, std::string part);
XmlError malformed_xml_error(std::string part, std::string message, std::uint64_t position);
XmlError refused_fragment_error(std::string detail);

}  // namespace qo::xml
