#pragma once
// New markup written into the opened main part, which the reader takes as UTF-8 whatever its
// declaration names: where it declares UTF-8 or nothing, the markup stays UTF-8; where it
// declares an encoding that keeps ASCII bytes (US-ASCII, ISO-8859-1, windows-1252 ...), every
// character beyond ASCII is written as a character reference, which reads the same whether the
// bytes are taken as declared or as UTF-8; in any other encoding it cannot be written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qo::writer {

enum class NewMarkupForm : std::uint8_t { Utf8, AsciiWithReferences, Unwritable };

NewMarkupForm new_markup_form(std::string_view part_text);

// `markup` (UTF-8) in that form; none when the form is Unwritable, or when a character beyond
// ASCII stands where no reference may: in a name, a comment, a CDATA section or a processing
// instruction.
std::optional<std::string> markup_in_form(std::string_view markup, NewMarkupForm form);

}  // namespace qo::writer
