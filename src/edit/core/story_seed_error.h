#pragma once
// Why seeded stories could not be written into an editing document: the stories could not be
// created, a value could not be held, or their operations could not be written.
#include <string>
#include <variant>

#include "edit/core/edit_errors.h"
#include "edit/core/json_to_any.h"

namespace qo::edit {

struct StorySeedError {
  std::variant<EditingDocError, UnholdableNumberError, EditOpError> cause;

  // The cause's own message.
  std::string message() const;
};

}  // namespace qo::edit
