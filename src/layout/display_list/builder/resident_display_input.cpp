#include "layout/display_list/builder/resident_display_input.h"

#include <map>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/value_ops.h"
#include "layout/contract/block_extent_json.h"
#include "layout/contract/layout_options_json.h"
#include "layout/contract/layout_result_json.h"
#include "layout/display_list/builder/build_input_decode.h"
#include "layout/input/layout_block_json.h"

namespace qo::display_builder {

namespace {

using ExtrasMap = std::map<std::string, json::Value, std::less<>>;
constinit const json::Codec<ExtrasMap> kExtrasJson = json::map_of(json::kAnyValue);

json::Value measured_to_value(const std::vector<layout::MeasuredBlock>& measured) {
  json::Array items(measured.size());
  for (std::size_t i = 0; i < measured.size(); ++i) {
    json::Object item;
    item.insert_or_assign("block", layout::to_json_value(measured[i].block));
    item.insert_or_assign("measure", layout::block_extent_to_value(measured[i].measure));
    items[i] = json::Value(std::move(item));
  }
  return json::Value(std::move(items));
}

}  // namespace

std::expected<json::Value, std::string> encodeResidentDisplayTree(const layout::Input& input,
                                                                  const layout::LayoutResult& result,
                                                                  std::string_view display_extras) {
  // The toolkit's reader refuses anything but one object, with its message and position.
  auto extras = json::read_text(display_extras, kExtrasJson);
  if (!extras) return std::unexpected("parse display extras: " + extras.error().display());
  json::Object root;
  for (auto& [key, value] : *extras) root.insert_or_assign(key, std::move(value));
  // The writers cannot fail on records the readers made, so no "encode resident" failure arises.
  root.insert_or_assign("measured", measured_to_value(input.measured));
  root.insert_or_assign("options", layout::layout_options_to_value(input.options));
  root.insert_or_assign("layout", layout::to_json_value(result));
  json::Value tree(std::move(root));
  json::normalize_integral_numbers(tree);
  return tree;
}

std::expected<BuildInputWire, std::string> encodeResidentDisplayInput(const layout::Input& input,
                                                                      const layout::LayoutResult& result,
                                                                      std::string_view display_extras) {
  auto tree = encodeResidentDisplayTree(input, result, display_extras);
  if (!tree) return std::unexpected(std::move(tree.error()));
  auto decoded = decodeBuildInput(*tree);
  if (!decoded) return std::unexpected("parse resident display input: " + decoded.error());
  return decoded;
}

}  // namespace qo::display_builder
