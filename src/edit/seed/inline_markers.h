#pragma once
// What a stretch of inline content shows, read without seeding it: visibility markers (page
// break, column break, visible) per run content item, and the raw marker texts that name the
// source elements an inline node stands for or holds.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/value.h"

namespace qo::seed {

inline constexpr std::string_view kPageBreakMarker = "pageBreak";
inline constexpr std::string_view kColumnBreakMarker = "columnBreak";
inline constexpr std::string_view kVisibleMarker = "visible";

void collect_visible_runs(std::span<const json::Value> inlines, std::vector<std::string_view>& markers);
void collect_run_markers(const json::Value& run, std::vector<std::string_view>& markers);

// Appends the node's raw marker texts in depth-first document order.
void collect_raw_markers(const json::Value& node, std::vector<std::string>& texts);

}  // namespace qo::seed
