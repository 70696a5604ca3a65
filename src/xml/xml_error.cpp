/*
 * Builds the four kinds of XML error and words them for display. The factory functions place their
 * arguments in the shared part, text and position fields, and message() later reads those fields
 * back according to the kind, then escapes bytes that are not UTF-8.
 */
#include "xml/xml_error.h"

#include <utility>

#include "common/utf8.h"

namespace qo::xml {
namespace {

std::string unescaped_xml_message(const XmlError& error) {
  switch (error.kind) {
    case XmlErrorKind::UnsafeXml:
      return "unsafe XML in " + error.part + ": " + error.text;
    case XmlErrorKind::ResourceLimit:
      return "resource limit " + error.text + " exceeded in " + error.part;
    case XmlErrorKind::MalformedXml:
      return "malformed XML in " + error.part + " at byte " + std::to_string(error.position) + ": " + error.text;
    case XmlErrorKind::RefusedFragment:
      return "canonical encoding failed: " + error.text;
  }
  return error.text;
}

}  // namespace

// Part names and details may quote the input's own bytes, which need not be UTF-8; the message
// always is.
std::string XmlError::message() const { return escape_invalid_utf8(unescaped_xml_message(*this)); }

XmlError unsafe_xml_error(std::string part, std::string reason) {
  return {XmlErrorKind::UnsafeXml, std::move(part), std::move(reason), 0};
}

// The limit name comes first here but is stored in text; both arguments are strings, so swapped
// ones would still compile.
XmlError resource_limit_error(std::string limit, std::string part) {
  return {XmlErrorKind::ResourceLimit, std::move(part), std::move(limit), 0};
}

XmlError malformed_xml_error(std::string part, std::string message, std::uint64_t position) {
  return {XmlErrorKind::MalformedXml, std::move(part), std::move(message), position};
}

// The part stays empty, as message() does not use it for this kind.
XmlError refused_fragment_error(std::string detail) {
  return {XmlErrorKind::RefusedFragment, {}, std::move(detail), 0};
}

}  // namespace qo::xml
