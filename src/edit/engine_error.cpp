/*
 * Turns an EngineError into the text shown for it. The error is a variant, and `message` visits it
 * with Display, which has an overload for each kind; a kind added without one would not compile.
 * Some kinds carry a finished message that is passed on, while the others are put together from
 * their fields, with paragraph ids going through quoted_input.
 */
#include "edit/engine_error.h"

#include "common/clipped_input.h"

namespace qo::edit {
// Inside the error kinds' own namespace, so they are named without a using-directive that would
// reach the files compiled after this one in a unity batch.
namespace engine_error {
namespace {

// Each text starts with a space because it follows the quoted id directly. NotPlain leaves the
// switch for the last return, which also gives a value outside the enum a text.
const char* refusal_text(ParagraphRefusal reason) {
  switch (reason) {
    case ParagraphRefusal::NotPlain: break;
    case ParagraphRefusal::DataBound: return " is inside a data-bound content control";
    case ParagraphRefusal::NotLocated: return " cannot be located in the opened main part";
    case ParagraphRefusal::UnwritableEncoding: return " is in a main part whose declared encoding cannot be written";
  }
  return " is not a plain single-run paragraph";
}

struct Display {
  std::string operator()(const Parse& e) const { return e.error.message(); }
  std::string operator()(const EditingDoc& e) const { return e.error.message(); }
  std::string operator()(const EditOp& e) const { return e.error.message(); }
  std::string operator()(const LayoutInput& e) const {
    return (e.kind == LayoutInputKind::Invalid ? "invalid: " : "unsupported: ") + e.message;
  }
  std::string operator()(const LayoutFailed& e) const { return e.message; }
  std::string operator()(const ParagraphNotFound& e) const {
    return "paragraph " + quoted_input(e.id) + " was not found";
  }
  std::string operator()(const DuplicateParagraphId& e) const {
    return "more than one paragraph has the ID " + quoted_input(e.id);
  }
  std::string operator()(const UnsupportedParagraph& e) const {
    return "paragraph " + quoted_input(e.id) + refusal_text(e.reason);
  }
  std::string operator()(const InvalidFont& e) const { return e.message; }
  std::string operator()(const InvalidImage& e) const { return e.message; }
  std::string operator()(const RegistryLimit& e) const { return e.message; }
  // Width 9000, height 400 and cap 8000 give "requested render is 9000x400px, exceeds the 8000px
  // per-side cap; lower the page dimensions".
  std::string operator()(const PixmapSideCap& e) const {
    return "requested render is " + std::to_string(e.width) + "x" + std::to_string(e.height) +
           "px, exceeds the " + std::to_string(e.cap) +
           "px per-side cap; lower the page dimensions";
  }
  // The cap here counts the pixels of the whole picture, so both sides may be modest and their
  // product still too large.
  std::string operator()(const PixmapAreaCap& e) const {
    return "requested render is " + std::to_string(e.width) + "x" + std::to_string(e.height) +
           "px, exceeds the " + std::to_string(e.cap) +
           "-pixel allocation cap; lower the page dimensions";
  }
  std::string operator()(const RenderFailed& e) const { return e.message; }
  std::string operator()(const ExportRefused& e) const {
    // The explicit string makes the additions after it join text.
    return std::string(export_failure_code_text(e.failure.code)) + ": " + e.failure.message;
  }
};

}  // namespace
}  // namespace engine_error

std::string EngineError::message() const { return std::visit(engine_error::Display{}, value); }

}  // namespace qo::edit
