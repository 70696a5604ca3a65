#pragma once
// Fields: a simple field (w:fldSimple) and a complex field (begin, separate and end characters),
// each with its parts as plain run lists and as structured content.
#include <optional>
#include <string>
#include <vector>

#include "model/run.h"
#include "model/shared_handle.h"
#include "model/structured_field.h"
#include "model/text_formatting.h"

namespace qo::model {

// The structured result and tree are boxed: a field without a result, the common case in long
// lists of page or cross-reference fields, then stays small.
struct SimpleField {
  std::string instruction;
  std::string field_type;  // upper-case keyword, or "UNKNOWN"
  std::vector<Run> content;
  std::optional<bool> fld_lock;
  std::optional<bool> dirty;
  OwnedOptional<StructuredFieldContent> structured_result;
  OwnedOptional<StructuredFieldTree> field_tree;

  bool operator==(const SimpleField&) const = default;
};

struct ComplexField {
  std::string instruction;
  std::string field_type;
  std::vector<Run> field_code;
  std::vector<Run> field_result;
  std::optional<TextFormatting> formatting;
  std::optional<bool> fld_lock;
  std::optional<bool> dirty;
  std::optional<StructuredFieldContent> structured_code;
  std::optional<StructuredFieldContent> structured_result;
  std::optional<StructuredFieldTree> field_tree;

  bool operator==(const ComplexField&) const = default;
};

}  // namespace qo::model
