#include "layout/display_list/builder/resident_display_input.h"

#include <deque>
#include <iterator>
#include <map>
#include <type_traits>
#include <utility>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/value_ops.h"
#include "layout/build_input/block_in_json.h"
#include "layout/build_input/page_in_json.h"
#include "layout/contract/block_extent_json.h"
#include "layout/contract/layout_options_json.h"
#include "layout/contract/layout_result_json.h"
#include "layout/display_list/builder/build_input_decode.h"
#include "layout/input/layout_block_json.h"

namespace qo::display_builder {

namespace {

using ExtrasMap = std::map<std::string, json::Value, std::less<>>;
constinit const json::Codec<ExtrasMap> kExtrasJson = json::map_of(json::kAnyValue);
constinit const json::Codec<std::vector<std::int64_t>> kResolvedCommentIdsJson = json::list_of(json::kI64);

json::Value measured_block_to_value(const layout::MeasuredBlock& measured) {
  json::Object item;
  item.insert_or_assign("block", layout::to_json_value(measured.block));
  item.insert_or_assign("measure", layout::block_extent_to_value(measured.measure));
  return json::Value(std::move(item));
}

json::Value measured_to_value(const std::vector<layout::MeasuredBlock>& measured) {
  json::Array items(measured.size());
  for (std::size_t i = 0; i < measured.size(); ++i) items[i] = measured_block_to_value(measured[i]);
  return json::Value(std::move(items));
}

std::expected<ExtrasMap, ResidentInputError> read_extras(std::string_view display_extras) {
  // The toolkit's reader refuses anything but one object, with its message and position.
  auto extras = json::read_text(display_extras, kExtrasJson);
  if (!extras) {
    return std::unexpected(ResidentInputError{ResidentInputError::Kind::DisplayExtras, std::move(extras.error())});
  }
  return std::move(*extras);
}

// One record in its JSON form, numbers normalised, read back as the builder's record.
template <class T>
json::Result<T> reread(json::Value value, const json::Codec<T>& codec) {
  json::normalize_integral_numbers(value);
  return json::read_value(value, codec);
}

std::unexpected<ResidentInputError> decode_failure(json::Error error) {
  return std::unexpected(ResidentInputError{ResidentInputError::Kind::ResidentInput, std::move(error)});
}

std::expected<void, ResidentInputError> bridge_block(const layout::MeasuredBlock& measured, BuildInputWire& wire) {
  auto read = reread(measured_block_to_value(measured), build_input::kMeasuredBlockInJson);
  if (!read) return decode_failure(std::move(read.error()));
  wire.measured.push_back(std::move(*read));
  return {};
}

// The whole tree in one piece would hold every block and page three times over (records, tree,
// decoded records), so the bridge writes and reads back one page and one block at a time, in
// the order a decoder of the whole tree meets them: the envelope's own members, the pages of
// "layout", the blocks of "measured", then "resolvedCommentIds" and "headersFooters". With the
// records it owns, each page and block is freed once its build record exists.
template <class InputRecords, class ResultRecords>
std::expected<BuildInputWire, ResidentInputError> bridge(InputRecords& input, ResultRecords& result,
                                                         std::string_view display_extras) {
  constexpr bool kDropConverted = !std::is_const_v<InputRecords> && !std::is_const_v<ResultRecords>;
  auto extras = read_extras(display_extras);
  if (!extras) return std::unexpected(std::move(extras.error()));
  std::optional<json::Value> resolved_comment_ids;
  if (auto found = extras->find("resolvedCommentIds"); found != extras->end()) {
    resolved_comment_ids = std::move(found->second);
    extras->erase(found);
  }
  json::Object root;
  for (auto& [key, value] : *extras) root.insert_or_assign(key, std::move(value));
  json::Object layout;
  layout.insert_or_assign("pages", json::Value(json::Array()));
  root.insert_or_assign("layout", json::Value(std::move(layout)));
  root.insert_or_assign("measured", json::Value(json::Array()));
  root.insert_or_assign("options", layout::layout_options_to_value(input.options));
  json::Value tree(std::move(root));
  json::normalize_integral_numbers(tree);
  auto decoded = decodeEnvelope(tree);
  if (!decoded) return decode_failure(std::move(decoded.error()));
  BuildInputWire& wire = decoded->wire;

  wire.layout.pages.reserve(result.pages.size());
  for (auto& page : result.pages) {
    auto read = reread(layout::to_json_value(page), build_input::kPageInJson);
    if (!read) return decode_failure(std::move(read.error()));
    read->fragments.shrink_to_fit();  // the page keeps them for the whole build
    wire.layout.pages.push_back(std::move(*read));
    if constexpr (kDropConverted) page = layout::LayoutPage{};
  }
  if constexpr (kDropConverted) result = layout::LayoutResult{};
  wire.measured.reserve(input.measured.size());
  if constexpr (kDropConverted) {
    // A vector's storage goes only as a whole; moved into nodes of their own, each block goes
    // as soon as it is bridged.
    std::deque<layout::MeasuredBlock> pending(std::make_move_iterator(input.measured.begin()),
                                              std::make_move_iterator(input.measured.end()));
    input = layout::Input{};
    for (; !pending.empty(); pending.pop_front())
      if (auto bridged = bridge_block(pending.front(), wire); !bridged) return std::unexpected(std::move(bridged.error()));
  } else {
    for (const auto& measured : input.measured)
      if (auto bridged = bridge_block(measured, wire); !bridged) return std::unexpected(std::move(bridged.error()));
  }
  if (resolved_comment_ids) {
    auto ids = reread(std::move(*resolved_comment_ids), kResolvedCommentIdsJson);
    if (!ids) return decode_failure(std::move(ids.error()));
    wire.resolved_comment_ids = std::move(*ids);
  }
  if (auto headers = decodeHeadersFooters(decoded->headers_footers, wire); !headers)
    return decode_failure(std::move(headers.error()));
  return std::move(decoded->wire);
}

}  // namespace

std::string ResidentInputError::message() const {
  if (kind == Kind::DisplayExtras) return "parse display extras: " + error.display();
  return "parse resident display input: " + error.message;
}

std::expected<json::Value, ResidentInputError> encodeResidentDisplayTree(const layout::Input& input,
                                                                         const layout::LayoutResult& result,
                                                                         std::string_view display_extras) {
  auto extras = read_extras(display_extras);
  if (!extras) return std::unexpected(std::move(extras.error()));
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

std::expected<BuildInputWire, ResidentInputError> encodeResidentDisplayInput(const layout::Input& input,
                                                                             const layout::LayoutResult& result,
                                                                             std::string_view display_extras) {
  return bridge(input, result, display_extras);
}

std::expected<BuildInputWire, ResidentInputError> encodeResidentDisplayInput(layout::Input&& input,
                                                                             layout::LayoutResult&& result,
                                                                             std::string_view display_extras) {
  return bridge(input, result, display_extras);
}

}  // namespace qo::display_builder
