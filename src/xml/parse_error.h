#pragma once
// Everything that can go wrong while a package is read, as one value of six kinds.
#include <cstdint>
#include <string>

namespace qo::xml {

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

  std::string message() const;

  bool operator==(const DocxParseError&) const = default;
};

DocxParseError container_error(std::string detail);
DocxParseError unsafe_xml_error(std::string part, std::string reason);
DocxParseError resource_limit_error(std::string limit, std::string part);
DocxParseError malformed_xml_error(std::string part, std::string message, std::uint64_t position);
DocxParseError invalid_relationship_error(std::string part, std::string message);
DocxParseError canonical_encoding_error(std::string detail);

}  // namespace qo::xml
