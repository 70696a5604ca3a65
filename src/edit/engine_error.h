#pragma once
// The one error type of the document engine's Python-facing operations. Each variant carries
// what its display text needs; the binding picks the Python exception by variant.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "edit/core/edit_errors.h"
#include "edit/structured/export_failure.h"
#include "package/parse_error.h"

namespace qo::edit {

enum class LayoutInputKind : std::uint8_t { Invalid, Unsupported };
// Why replace_text leaves a paragraph as it is: markup its save could not carry, a content
// control that refills the paragraph from bound data, a paragraph the save could not tell apart
// in the opened main part, or a main part whose declared encoding the save cannot write.
enum class ParagraphRefusal : std::uint8_t { NotPlain, DataBound, NotLocated, UnwritableEncoding };

using structured::ExportFailureCode;
using structured::export_failure_code_text;

namespace engine_error {
struct Parse { package::DocxParseError error; };
struct EditingDoc { EditingDocError error; };
struct EditOp { EditOpError error; };
struct LayoutInput { LayoutInputKind kind; std::string message; };
struct LayoutFailed { std::string message; };
struct ParagraphNotFound { std::string id; };
struct DuplicateParagraphId { std::string id; };
struct UnsupportedParagraph {
  std::string id;
  ParagraphRefusal reason = ParagraphRefusal::NotPlain;
};
struct InvalidFont { std::string message; };
struct InvalidImage { std::string message; };
struct RegistryLimit { std::string message; };
struct PixmapSideCap { std::uint32_t width; std::uint32_t height; std::uint32_t cap; };
struct PixmapAreaCap { std::uint64_t cap; std::uint32_t width; std::uint32_t height; };
struct RenderFailed { std::string message; };
struct ExportRefused { structured::ExportFailure failure; };
}  // namespace engine_error

struct EngineError {
  using Variant = std::variant<engine_error::Parse, engine_error::EditingDoc, engine_error::EditOp,
                               engine_error::LayoutInput, engine_error::LayoutFailed,
                               engine_error::ParagraphNotFound, engine_error::DuplicateParagraphId,
                               engine_error::UnsupportedParagraph, engine_error::InvalidFont,
                               engine_error::InvalidImage, engine_error::RegistryLimit,
                               engine_error::PixmapSideCap, engine_error::PixmapAreaCap,
                               engine_error::RenderFailed, engine_error::ExportRefused>;
  Variant value;

  std::size_t index() const { return value.index(); }
  std::string message() const;
};

}  // namespace qo::edit
