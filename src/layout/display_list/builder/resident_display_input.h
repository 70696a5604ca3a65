#pragma once
// The bridge from a pagination to the page builder: the layout input and result are written in
// their JSON forms, laid over the display extras and read back as the build input, so the
// builder reads exactly what a caller handing it JSON would.
#include <expected>
#include <string>
#include <string_view>

#include "common/json/value.h"
#include "layout/contract/layout_input.h"
#include "layout/contract/layout_result.h"
#include "layout/display_list/builder/build_input_wire.h"

namespace qo::display_builder {

// The tree before it is decoded: the extras' members with "measured", "options" and "layout"
// written over them, numbers normalised.
std::expected<json::Value, std::string> encodeResidentDisplayTree(const layout::Input& input,
                                                                  const layout::LayoutResult& result,
                                                                  std::string_view display_extras);

std::expected<BuildInputWire, std::string> encodeResidentDisplayInput(const layout::Input& input,
                                                                      const layout::LayoutResult& result,
                                                                      std::string_view display_extras);
// The same, freeing each block and page of the input and result as soon as it is bridged.
std::expected<BuildInputWire, std::string> encodeResidentDisplayInput(layout::Input&& input,
                                                                      layout::LayoutResult&& result,
                                                                      std::string_view display_extras);

}  // namespace qo::display_builder
