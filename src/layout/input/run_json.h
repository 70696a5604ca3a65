#pragma once
// JSON form of runs: read from buffered content only, written as compact text or as a value
// tree, `kind` first and then, for text, tab and field runs, the formatting keys.
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "layout/input/run.h"

namespace qo::layout {

extern const json::Codec<Run> kRunJson;
extern const json::Codec<std::vector<Run>> kRunListJson;

// A JSON array of runs.
json::Result<std::vector<Run>> read_layout_runs(const json::Content& content);
// One run, object or array. The tag may be a name or an index (5 and above: unsupported).
json::Result<Run> read_layout_run(const json::Content& content);
// The variant index a tag value selects.
json::Result<std::size_t> read_layout_run_kind(const json::Content& tag);

// "text" 0, "tab" 1, "image" 2, "lineBreak" 3, "field" 4, any other name 5.
std::size_t match_run_kind(std::string_view name);

// "src" 0 … "pmEnd" 39, any other key 40.
std::size_t match_image_run_field(std::string_view key);

// Neither writer fails.
void write_layout_run(json::Emitter& out, const Run& run);
json::Value to_json_value(const Run& run);
// The entry "inlineShape" of an image run's object: the shape, or null when there is none.
void image_run_inline_shape_to_value(json::Object& holder, const OwnedBox<ShapeBlock>& shape);

}  // namespace qo::layout
