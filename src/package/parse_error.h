#pragma once
// Everything that can go wrong while a package is read, as one value of six kinds.
#include <cstdint>
#include <string>
#include <utility>

#include "xml/xml_error.h"

namespace qo::package {

enum class DocxParseErrorKind {
  Container,
  UnsafeXml,
  ResourceLimit,
  MalformedXml,
  InvalidRelationship,
  CanonicalEncoding,
};

struct DocxParseError {
  DocxParseErrorKind kind = DocxParseErrorKind::Container;
  std::string part;        // part name; empty for Container and CanonicalEncoding
  std::string text;        // detail, reason, limit name or message, depending on the kind
  std::uint64_t position = 0;  // MalformedXml only: byte offset in the input the reader saw

  DocxParseError() = default;
  DocxParseError(DocxParseErrorKind error_kind, std::string error_part = {}, std::string error_text = {},
                 std::uint64_t error_position = 0)
      : kind(error_kind), part(std::move(error_part)), text(std::move(error_text)), position(error_position) {}
  // An XML reader's error as the package reader reports it: the same kind, part, text and
  // position, so the message reads the same; a refused fragment is a canonical encoding failure.
  DocxParseError(xml::XmlError error);  // NOLINT(google-explicit-constructor): converts on return

  std::string message() const;

  bool operator==(const DocxParseError&) const = default;
};

DocxParseError container_error(std::string detail);
DocxParseError unsafe_xml_error(std::string part, std::string reason);
DocxParseError resource_limit_error(std::string limit, std::string part);
DocxParseError malformed_xml_error(std::string part, std::string message, std::uint64_t position);
DocxParseError invalid_relationship_error(std::string part, std::string message);
DocxParseError canonical_encoding_error(std::string detail);

}  // namespace qo::package
