#pragma once
// How a save fails: a refusal of the package writer itself, whose text is "S13 package save: "
// followed by the message, or the failure of a service the writer calls (reading a part back,
// canonical encoding, the ZIP writer), passed on as that service reported it. Either reads as the
// package reader's error of the same text, which is how callers show it.
#include <string>
#include <string_view>
#include <variant>

#include "package/parse_error.h"
#include "xml/xml_error.h"

namespace qo::writer {

// The writer's own refusal, without the prefix.
struct SaveRefusal {
  std::string message;

  bool operator==(const SaveRefusal&) const = default;
};

struct SaveError {
  std::variant<SaveRefusal, package::DocxParseError> cause;

  // Each converts on return. A service's failure passes through unchanged; an XML reader's error
  // reads as the package reader reports it.
  SaveError(SaveRefusal refusal);              // NOLINT(google-explicit-constructor)
  SaveError(package::DocxParseError error);    // NOLINT(google-explicit-constructor)
  SaveError(xml::XmlError error);              // NOLINT(google-explicit-constructor)

  // The same failure as a parse error: a refusal is of the canonical-encoding kind.
  package::DocxParseError to_parse_error() const;
  std::string message() const;

  bool operator==(const SaveError&) const = default;
};

SaveError save_error(std::string_view message);
SaveError save_error_owned(std::string message);

}  // namespace qo::writer
