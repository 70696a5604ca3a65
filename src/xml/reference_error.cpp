/*
 * Turns a stored reference fault into its message. The malformed-number kinds share one prefix and
 * ignore the range, while the other two print start and end as byte offsets, end exclusive:
 * "a&foo;" reports the unknown entity at 1..6.
 */
#include "xml/reference_error.h"

namespace qo::xml {
namespace {

std::string invalid_reference(const char* reason) { return std::string("invalid character reference: ") + reason; }

std::string range_text(std::size_t start, std::size_t end) {
  return std::to_string(start) + ".." + std::to_string(end);
}

}  // namespace

std::string ReferenceError::message() const {
  switch (kind) {
    case Kind::NoDigits: return invalid_reference("no digits");
    case Kind::NotANumber: return invalid_reference("not a number");
    case Kind::NullCharacter: return invalid_reference("null character");
    case Kind::Surrogate: return invalid_reference("surrogate");
    case Kind::BeyondUnicode: return invalid_reference("beyond U+10FFFF");
    case Kind::MissingSemicolon:
      return "Error while escaping character at range " + range_text(start, end) + ": Cannot find ';' after '&'";
    case Kind::UnknownEntity: return "at " + range_text(start, end) + ": unrecognized entity `" + name + "`";
  }
  // Reached just when kind holds a value outside the enumerators.
  return invalid_reference("not a number");
}

}  // namespace qo::xml
