/*
 * Finds the page borders in either accepted shape of the options, a named member or a lone array
 * element, and hands both to one helper so they are read alike.
 */
#include "layout/display_list/builder/render_options.h"

#include "common/json/value.h"
#include "layout/build_input/page_borders_in_json.h"

namespace qo::display_builder {

namespace {

RenderOptionsIn with_borders_from(const json::Value& value) {
  auto borders = build_input::read_page_borders_in(value);
  if (!borders) return {};
  return RenderOptionsIn{std::move(*borders)};
}

}  // namespace

RenderOptionsIn readRenderOptions(const json::Value& options) {
  if (options.is_object()) {
    const auto& members = options.as_object();
    const auto borders = members.find("pageBorders");
    return borders == members.end() ? RenderOptionsIn{} : with_borders_from(borders->second);
  }
  // The size test comes first, so element 0 exists when read.
  if (options.is_array() && options.as_array().size() == 1) return with_borders_from(options.as_array()[0]);
  return {};
}

}  // namespace qo::display_builder
