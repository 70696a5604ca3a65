/*
 * Converts Python keyword values into the option records that the engine's export and
 * content-control reads take. Each step returns an absent value or false once a Python error is
 * set, and the caller stops at the first one. For exports, export_keywords_from_py checks the
 * bound objects in order and passes plain C++ values to export_options_from_py, which resolves
 * names to enum values. Content-control options share the same story-name lookup.
 */
#include "python/export_options.h"

#include "common/clipped_input.h"
#include "common/json/error.h"
#include "python/argument_binder.h"
#include "python/conversions.h"
#include "python/py_ref.h"

namespace qo::python {
namespace {

// A name's position is cast straight to StoryCategory, so this order must match the enum's.
constexpr std::string_view kStoryNames[] = {"body", "headers", "footers", "footnotes", "endnotes", "comments"};
// Positions are cast to RevisionView in the same way, so the order is fixed here too.
constexpr std::string_view kRevisionViewNames[] = {"accepted", "original", "markup"};

bool is_negative(PyObject* number) {
  PyRef zero(PyLong_FromLong(0));
  return zero && PyObject_RichCompareBool(number, zero.get(), Py_LT) == 1;
}

}  // namespace

std::optional<std::uint32_t> limit_argument(const char* function, const char* name, PyObject* value,
                                            std::uint32_t fallback) {
  if (value == nullptr) return fallback;
  // Takes an int or any object with `__index__`, so a float is refused, while True passes as 1.
  PyRef index(PyNumber_Index(value));
  if (!index) {
    // Only a TypeError is replaced by one naming the argument; any other exception raised inside
    // `__index__` goes through unchanged.
    if (PyErr_ExceptionMatches(PyExc_TypeError)) {
      PyErr_Clear();
      argument_type_error(function, name, "int", value);
    }
    return std::nullopt;
  }
  const unsigned long long number = PyLong_AsUnsignedLongLong(index.get());
  // The error value equals 18446744073709551615, which is also a valid result, so only a pending
  // Python error tells the two apart.
  const bool failed = number == static_cast<unsigned long long>(-1) && PyErr_Occurred() != nullptr;
  // A negative number keeps the interpreter's own OverflowError. One too large for 64 bits goes
  // on, to get the same message as one that is merely too large for 32.
  if (failed && (!PyErr_ExceptionMatches(PyExc_OverflowError) || is_negative(index.get()))) return std::nullopt;
  // 4294967295 is accepted; 4294967296 converts without error but is refused here.
  if (failed || number > 0xFFFFFFFFull) {
    PyErr_Clear();
    PyErr_SetString(PyExc_OverflowError, "out of range integral type conversion attempted");
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(number);
}

std::optional<structured::StoryCategory> parse_story_name(std::string_view name) {
  // For example, "footers" matches at index 2 and returns the category with the value 2. The
  // comparison is exact, so "Footers" is unknown.
  for (std::size_t i = 0; i < std::size(kStoryNames); ++i) {
    if (kStoryNames[i] == name) return static_cast<structured::StoryCategory>(i);
  }
  const std::string message = "stories may name body, headers, footers, footnotes, endnotes, or comments, not " +
                              quoted_input(name);
  PyErr_SetString(PyExc_ValueError, message.c_str());
  return std::nullopt;
}

bool stories_argument(const char* function, PyObject* value, std::optional<std::vector<std::string>>& out) {
  out.reset();
  if (value == nullptr || value == Py_None) return true;
  // A str is itself a sequence, so without this test "body" would be read as four one-letter
  // names.
  if (PyUnicode_Check(value) || !PySequence_Check(value)) {
    argument_type_error(function, "stories", "a sequence of str", value);
    return false;
  }
  // The size is read once; should the sequence shrink during the loop, PySequence_GetItem fails
  // and the call stops with that error.
  const Py_ssize_t size = PySequence_Size(value);
  if (size < 0) return false;
  std::vector<std::string> names;
  for (Py_ssize_t i = 0; i < size; ++i) {
    PyRef item(PySequence_GetItem(value, i));
    if (!item) return false;
    if (!PyUnicode_Check(item.get())) {
      argument_type_error(function, "stories", "a sequence of str", value);
      return false;
    }
    auto text = utf8_passing_surrogates(item.get());
    if (!text) return false;
    names.push_back(std::move(*text));
  }
  // Assigned only when every item has been converted, so a failure leaves `out` absent. An empty
  // sequence gives a present but empty list, which is not the same as None.
  out = std::move(names);
  return true;
}

namespace {

// The categories of the given story names in the caller's order, repeats kept; false with the
// ValueError of the first unknown name.
bool story_categories(std::optional<std::vector<std::string>> stories,
                      std::optional<std::vector<structured::StoryCategory>>& out) {
  // With no stories given, `out` is left alone and the option record keeps its own default.
  if (!stories) return true;
  std::vector<structured::StoryCategory> categories;
  categories.reserve(stories->size());
  for (const auto& name : *stories) {
    const auto category = parse_story_name(name);
    if (!category) return false;
    categories.push_back(*category);
  }
  out = std::move(categories);
  return true;
}

}  // namespace

std::optional<controls::ControlReadOptions> control_read_options_from_py(std::optional<std::vector<std::string>> stories,
                                                                         std::uint32_t max_controls,
                                                                         std::uint32_t max_bytes) {
  controls::ControlReadOptions options;
  if (!story_categories(std::move(stories), options.stories)) return std::nullopt;
  options.max_controls = max_controls;
  options.max_bytes = max_bytes;
  return options;
}

std::optional<structured::ExportOptions> export_options_from_py(std::string_view revision_view,
                                                                std::optional<std::vector<std::string>> stories,
                                                                bool include_formatting, std::uint32_t max_blocks,
                                                                std::uint32_t max_bytes) {
  structured::ExportOptions options;
  // The table's size serves as "not found", since the valid positions are 0 to 2.
  std::size_t view = std::size(kRevisionViewNames);
  for (std::size_t i = 0; i < std::size(kRevisionViewNames); ++i) {
    if (kRevisionViewNames[i] == revision_view) view = i;
  }
  if (view == std::size(kRevisionViewNames)) {
    const std::string message =
        "revision_view must be accepted, original, or markup, not " + quoted_input(revision_view);
    PyErr_SetString(PyExc_ValueError, message.c_str());
    return std::nullopt;
  }
  options.revision_view = static_cast<structured::RevisionView>(view);
  if (!story_categories(std::move(stories), options.stories)) return std::nullopt;
  options.include_formatting = include_formatting;
  options.max_blocks = max_blocks;
  options.max_bytes = max_bytes;
  return options;
}

std::optional<structured::ExportOptions> export_keywords_from_py(const char* function,
                                                                 std::span<PyObject* const, 5> bound) {
  // Must be bound: this slot is used without a null test, while the other four may be null and
  // then take their defaults.
  PyObject* revision_view = bound[0];
  if (!PyUnicode_Check(revision_view)) {
    argument_type_error(function, "revision_view", "str", revision_view);
    return std::nullopt;
  }
  auto view = utf8_passing_surrogates(revision_view);
  if (!view) return std::nullopt;
  std::optional<std::vector<std::string>> stories;
  if (!stories_argument(function, bound[1], stories)) return std::nullopt;
  bool include_formatting = true;
  if (bound[2] != nullptr) {
    if (!PyBool_Check(bound[2])) {
      argument_type_error(function, "include_formatting", "bool", bound[2]);
      return std::nullopt;
    }
    include_formatting = bound[2] == Py_True;
  }
  // The limits are converted last, so a wrong type in an earlier keyword is reported ahead of a
  // bad limit. Unknown names are looked up only after both limits, so a bad limit is reported
  // ahead of those.
  const auto max_blocks = limit_argument(function, "max_blocks", bound[3], structured::kDefaultMaxBlocks);
  if (!max_blocks) return std::nullopt;
  const auto max_bytes = limit_argument(function, "max_bytes", bound[4], structured::kDefaultMaxBytes);
  if (!max_bytes) return std::nullopt;
  return export_options_from_py(*view, std::move(stories), include_formatting, *max_blocks, *max_bytes);
}

}  // namespace qo::python
