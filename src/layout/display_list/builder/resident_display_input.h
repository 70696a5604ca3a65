#pragma once
// The bridge from a pagination to the page builder: the layout input and result are written in
// their JSON forms, laid over the display extras and read back as the build input, so the
// builder reads exactly what a caller handing it JSON would.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "common/json/error.h"
#include "common/json/value.h"
#include "layout/contract/layout_input.h"
#include "layout/contract/layout_result.h"
#include "layout/display_list/builder/build_input_wire.h"

namespace qo::display_builder {

// Why the bridge failed: the display extras are not one JSON object, or a record written from the
// layout does not read back as the build input.
struct ResidentInputError {
  enum class Kind : std::uint8_t { DisplayExtras, ResidentInput };
  Kind kind = Kind::ResidentInput;
  json::Error error;

  // "parse display extras: " and the reader's text with its position, or
  // "parse resident display input: " and the decoder's message.
  std::string message() const;
};

// The tree before it is decoded: the extras' members with "measured", "options" and "layout"
// written over them, numbers normalised.
std::expected<json::Value, ResidentInputError> encodeResidentDisplayTree(const layout::Input& input,
                                                                         const layout::LayoutResult& result,
                                                                         std::string_view display_extras);

std::expected<BuildInputWire, ResidentInputError> encodeResidentDisplayInput(const layout::Input& input,
                                                                             const layout::LayoutResult& result,
                                                                             std::string_view display_extras);
// The same, freeing each block and page of the input and result as soon as it is bridged.
std::expected<BuildInputWire, ResidentInputError> encodeResidentDisplayInput(layout::Input&& input,
                                                                             layout::LayoutResult&& result,
                                                                             std::string_view display_extras);

}  // namespace qo::display_builder
