/*
 * Forwards to the shared text reader unchanged, so the depth limit and the returned offset are
 * that reader's own.
 */
#include "model/json/document/ordered_json_reader.h"

#include "common/json/text_reader.h"

namespace qo::model {

qo::json::Result<std::pair<qo::json::ContentTree, std::size_t>> read_json_dropping_source_ordinals(
    std::string_view text, std::uint32_t depth_allowance) {
  return qo::json::read_ordered_dropping_source_ordinals(text, depth_allowance);
}

}  // namespace qo::model
