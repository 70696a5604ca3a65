/*
 * Builds the errors of a package read and turns them into text. The factories decide which fields
 * a kind fills and unescaped_message decides which of them it prints, so the two have to change
 * together. Errors from the XML layer enter through the converting constructor, which maps their
 * kind and keeps the rest. Escaping happens only when the message is asked for; the stored fields
 * keep their raw bytes.
 */
#include "package/parse_error.h"

#include <utility>

#include "common/utf8.h"

namespace qo::package {
namespace {

std::string unescaped_message(const DocxParseError& error) {
  const std::string& part = error.part;
  const std::string& text = error.text;
  switch (error.kind) {
    case DocxParseErrorKind::Container:
      return "container error: " + text;
    case DocxParseErrorKind::UnsafeXml:
      return "unsafe XML in " + part + ": " + text;
    case DocxParseErrorKind::ResourceLimit:
      // For this kind the text is the bare name of the limit: "tables" in part "word/document.xml"
      // reads "resource limit tables exceeded in word/document.xml".
      return "resource limit " + text + " exceeded in " + part;
    case DocxParseErrorKind::MalformedXml:
      // The only message that prints the position; the factories of the other kinds set it to 0.
      return "malformed XML in " + part + " at byte " + std::to_string(error.position) + ": " + text;
    case DocxParseErrorKind::InvalidRelationship:
      return "invalid relationship in " + part + ": " + text;
    case DocxParseErrorKind::CanonicalEncoding:
      return "canonical encoding failed: " + text;
  }
  // Reached only for a kind outside the enumeration; the detail is then given without a prefix.
  return text;
}

DocxParseErrorKind kind_of_xml_error(xml::XmlErrorKind kind) {
  switch (kind) {
    case xml::XmlErrorKind::UnsafeXml: return DocxParseErrorKind::UnsafeXml;
    case xml::XmlErrorKind::ResourceLimit: return DocxParseErrorKind::ResourceLimit;
    case xml::XmlErrorKind::MalformedXml: return DocxParseErrorKind::MalformedXml;
    // As a canonical encoding failure it prints its text alone, so the part and position carried
    // over from the XML error don't show in the message.
    case xml::XmlErrorKind::RefusedFragment: return DocxParseErrorKind::CanonicalEncoding;
  }
  return DocxParseErrorKind::MalformedXml;
}

}  // namespace

// The error is taken by value, so its strings can be moved out without touching an object the
// caller still holds.
DocxParseError::DocxParseError(xml::XmlError error)
    : kind(kind_of_xml_error(error.kind)),
      part(std::move(error.part)),
      text(std::move(error.text)),
      position(error.position) {}

// Part names and details may quote the input's own bytes (names, values, ZIP entry names), which
// need not be UTF-8; the message always is.
std::string DocxParseError::message() const { return escape_invalid_utf8(unescaped_message(*this)); }

DocxParseError container_error(std::string detail) {
  return {DocxParseErrorKind::Container, {}, std::move(detail), 0};
}

DocxParseError unsafe_xml_error(std::string part, std::string reason) {
  return {DocxParseErrorKind::UnsafeXml, std::move(part), std::move(reason), 0};
}

DocxParseError resource_limit_error(std::string limit, std::string part) {
  // The limit comes first in the parameters but goes into text, after the part. Both are strings,
  // so swapping them would still compile and give a wrong message.
  return {DocxParseErrorKind::ResourceLimit, std::move(part), std::move(limit), 0};
}

DocxParseError malformed_xml_error(std::string part, std::string message, std::uint64_t position) {
  return {DocxParseErrorKind::MalformedXml, std::move(part), std::move(message), position};
}

DocxParseError invalid_relationship_error(std::string part, std::string message) {
  return {DocxParseErrorKind::InvalidRelationship, std::move(part), std::move(message), 0};
}

DocxParseError canonical_encoding_error(std::string detail) {
  return {DocxParseErrorKind::CanonicalEncoding, {}, std::move(detail), 0};
}

}  // namespace qo::package
