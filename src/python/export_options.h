#pragma once
// The keyword intake of the export and content-control methods: limits, story names and the
// option record handed to the engine.
#include <Python.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "edit/content_controls/content_control_read.h"
#include "edit/structured/export_options.h"

namespace qo::python {

// A limit keyword as an unsigned 32-bit count; `fallback` when it was left out. Absent with the
// Python error set: TypeError naming the argument for a value that is not an integer,
// OverflowError for a negative one or one above 4294967295.
std::optional<std::uint32_t> limit_argument(const char* function, const char* name, PyObject* value,
                                            std::uint32_t fallback);

// The story category of one name of a `stories` argument; absent with ValueError set.
std::optional<structured::StoryCategory> parse_story_name(std::string_view name);

// The `stories` keyword as its texts: absent for None or when left out. Absent with TypeError
// set for a str or anything but a sequence of str.
bool stories_argument(const char* function, PyObject* value, std::optional<std::vector<std::string>>& out);

// The option record; absent with ValueError set for an unknown revision view or story name.
std::optional<structured::ExportOptions> export_options_from_py(std::string_view revision_view,
                                                                std::optional<std::vector<std::string>> stories,
                                                                bool include_formatting, std::uint32_t max_blocks,
                                                                std::uint32_t max_bytes);

// The option record of a content-control read; absent with ValueError set for an unknown story
// name.
std::optional<controls::ControlReadOptions> control_read_options_from_py(std::optional<std::vector<std::string>> stories,
                                                                         std::uint32_t max_controls,
                                                                         std::uint32_t max_bytes);

// The five export keywords bound in the order revision_view, stories, include_formatting,
// max_blocks, max_bytes, converted in that order and then made into the option record.
std::optional<structured::ExportOptions> export_keywords_from_py(const char* function,
                                                                 std::span<PyObject* const, 5> bound);

}  // namespace qo::python
