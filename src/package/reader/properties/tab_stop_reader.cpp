/*
 * Reads one tab element into a tab stop, checking its alignment and leader against two fixed word
 * lists whose entries must match exactly, including case.
 */
#include "package/reader/properties/tab_stop_reader.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace qo::reader {
namespace {

constexpr std::array<std::string_view, 7> kTabStopReaderAlignments{"bar",   "num",    "left",   "right",
                                                      "clear", "center", "decimal"};
constexpr std::array<std::string_view, 6> kLeaders{"dot",    "none",      "heavy",
                                                   "hyphen", "middleDot", "underscore"};

// N comes from the array passed in, so the seven alignments and the six leaders share one linear
// search.
template <std::size_t N>
bool tab_stop_reader_is_one_of(const std::array<std::string_view, N>& words, std::string_view value) {
  return std::find(words.begin(), words.end(), value) != words.end();
}

}  // namespace

std::optional<model::TabStop> read_tab_stop(const xml::XmlElement& tab) {
  const auto position = tab.attr_number("w", "pos");
  const auto alignment = tab.attr("w", "val");
  if (!position || !alignment || alignment->empty()) return std::nullopt;
  model::TabStop stop;
  stop.position = *position;
  // A val of "decimal" is stored unchanged, while "start" is not a listed word and is stored as
  // "left".
  stop.alignment = tab_stop_reader_is_one_of(kTabStopReaderAlignments, *alignment) ? std::string(*alignment) : "left";
  const auto leader = tab.attr("w", "leader");
  // An unlisted leader leaves the field unset and does not discard the stop.
  if (leader && tab_stop_reader_is_one_of(kLeaders, *leader)) stop.leader = std::string(*leader);
  return stop;
}

}  // namespace qo::reader
