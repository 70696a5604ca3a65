#pragma once
// The Edit class's record: what an edit reported, with the range absent when it reported none.
#include <Python.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edit/core/edit_positions.h"
#include "python/class_types.h"

namespace qo::python {

struct EditView {
  std::optional<std::string> para_id;
  std::optional<std::string> story;
  std::optional<std::uint32_t> start;
  std::optional<std::uint32_t> end;
  std::vector<std::string> new_para_ids;
  std::vector<std::string> revision_ids;
};

EditView edit_view(edit::EditRecord record);

// A new Edit owning `record`.
PyObject* wrap_edit(EditView record);

}  // namespace qo::python
