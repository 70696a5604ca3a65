/*
 * Converts a Python dictionary of limit names into a package::ParseLimits value, starting from the
 * defaults so that a name left out keeps its default. Each pair goes through the same steps: the
 * key becomes a C++ string, the value an unsigned 64-bit number, and the two meet in a table that
 * maps names to fields. The first step that fails drops the whole half-filled result, and the
 * caller gets nullopt instead.
 */
#include "python/parse_limits.h"

#include <array>
#include <string>
#include <string_view>

#include "python/conversions.h"
#include "python/py_ref.h"

namespace qo::python {
namespace {

// Pairs a dictionary key with a pointer to member, so one loop can store into whichever field the
// key names.
struct LimitKey {
  std::string_view key;
  std::uint64_t package::ParseLimits::*member;
};

// A new limit needs both an entry and a higher count: a count above the entries given would still
// compile and leave an empty key with a null member pointer.
constexpr std::array<LimitKey, 16> kLimitKeys = {{
    {"max_xml_bytes", &package::ParseLimits::xmlBytes},
    {"max_xml_events", &package::ParseLimits::xmlEvents},
    {"max_xml_text_bytes", &package::ParseLimits::xmlTextBytes},
    {"max_xml_depth", &package::ParseLimits::xmlDepth},
    {"max_attributes_per_element", &package::ParseLimits::attributesPerElement},
    {"max_attribute_bytes", &package::ParseLimits::attributeBytes},
    {"max_relationships", &package::ParseLimits::relationships},
    {"max_leaf_values", &package::ParseLimits::leafValues},
    {"max_blocks", &package::ParseLimits::blocks},
    {"max_paragraphs", &package::ParseLimits::paragraphs},
    {"max_tables", &package::ParseLimits::tables},
    {"max_table_rows", &package::ParseLimits::tableRows},
    {"max_table_cells", &package::ParseLimits::tableCells},
    {"max_notes", &package::ParseLimits::notes},
    {"max_comments", &package::ParseLimits::comments},
    {"max_nesting_depth", &package::ParseLimits::nestingDepth},
}};

std::optional<std::uint64_t> limit_value(PyObject* value) {
  // Takes ints and objects with __index__, so True reads as 1 while 2.0 raises TypeError.
  PyRef index(PyNumber_Index(value));
  if (!index) return std::nullopt;
  const unsigned long long number = PyLong_AsUnsignedLongLong(index.get());
  // The all-ones result is both the error mark and a valid number: 18446744073709551615 passes,
  // while -1 sets OverflowError and is refused.
  if (number == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return std::nullopt;
  return static_cast<std::uint64_t>(number);
}

// Sets one field; false with ValueError for a key outside the table.
bool set_limit(package::ParseLimits& limits, PyObject* key_object, const std::string& key,
               std::uint64_t value) {
  for (const auto& entry : kLimitKeys) {
    if (entry.key != key) continue;
    // The readers recurse on the nesting depth, so it may not pass their ceiling.
    if (entry.member == &package::ParseLimits::nestingDepth && value > package::kNestingDepthCeiling) {
      PyErr_Format(PyExc_ValueError, "max_nesting_depth may be at most %llu",
                   static_cast<unsigned long long>(package::kNestingDepthCeiling));
      return false;
    }
    limits.*entry.member = value;
    return true;
  }
  PyRef shown(clipped_str(key_object));
  if (shown) PyErr_Format(PyExc_ValueError, "unknown parse limit %U", shown.get());
  return false;
}

}  // namespace

std::optional<package::ParseLimits> read_parse_limits(PyObject* limits) {
  package::ParseLimits result;
  if (limits == nullptr || limits == Py_None) return result;
  // A snapshot of the items: an __index__ method that changes the dictionary cannot upset the walk.
  PyRef items(PyDict_Items(limits));
  if (!items) return std::nullopt;
  const Py_ssize_t size = PyDict_Size(limits);
  const Py_ssize_t count = PyList_Size(items.get());
  for (Py_ssize_t i = 0; i < count; ++i) {
    // Item and key are borrowed references, kept alive by the snapshot list for the whole loop.
    PyObject* item = PyList_GetItem(items.get(), i);
    PyObject* key = PyTuple_GetItem(item, 0);
    std::optional<std::string> name;
    // A name holding a lone surrogate is a str all the same, and names no limit.
    if (PyUnicode_Check(key)) name = utf8_passing_surrogates(key);
    if (!name) {
      PyErr_Clear();
      PyErr_SetString(PyExc_TypeError, "parse limit names must be strings");
      return std::nullopt;
    }
    const auto value = limit_value(PyTuple_GetItem(item, 1));
    if (!value) return std::nullopt;
    // Checked after limit_value, whose __index__ call can run Python code that adds or removes
    // keys.
    if (PyDict_Size(limits) != size) {
      PyErr_SetString(PyExc_RuntimeError, "internal error: parse limits changed while being read");
      return std::nullopt;
    }
    if (!set_limit(result, key, *name, *value)) return std::nullopt;
  }
  return result;
}

}  // namespace qo::python
