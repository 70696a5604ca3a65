#pragma once
// Complex fields (begin, instruction, separate, result, end characters spread over runs) built
// run by run while one container's content is read. At most 32 fields may be open at once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/field.h"
#include "model/paragraph_content.h"
#include "model/run.h"
#include "package/parse_budget.h"

namespace qo::reader {

inline constexpr std::size_t kMaxOpenFields = 32;

// One complex field being assembled.
struct FieldFrame {
  std::optional<model::TextFormatting> formatting;
  std::string instruction;
  std::vector<model::InlineNode> code_items;
  std::vector<model::Run> code_runs;
  std::vector<model::InlineNode> result_items;
  std::vector<model::Run> result_runs;
  std::vector<model::StructuredFieldTree> nested_trees;
  std::uint64_t nested_tree_records = 0;  // field records the nested trees write
  bool in_result = false;
  bool fld_lock = false;
  bool dirty = false;

  // Adds the item and its runs to the part (code or result) the field is in.
  void push_item(model::InlineNode item, std::vector<model::Run> runs);
};

using FieldFrames = std::vector<FieldFrame>;
using ContentItems = std::vector<model::ParagraphContent>;

// Where the open fields and the container's output live while one container is read; the budget
// and part name serve the limits.
struct FieldAssembly {
  FieldFrames frames;
  ContentItems& output;
  package::ParseBudget& budget;
  std::string_view part;
};

// Appends the run to the output, puts it into the innermost open field, or consumes it (a run
// holding a field character). Fails on a 33rd open field ("fieldDepth").
package::ParseResult apply_run_to_fields(model::Run&& run, FieldAssembly& assembly);

// True when the run holds a field's begin character: outside any field, apply_run_to_fields
// appends every other run to the output unchanged.
bool run_begins_field(const model::Run& run);

// A field taken off the stack, made into its record.
model::ComplexField close_field_frame(FieldFrame frame);

// Puts a closed field into the field around it: its tree among the nested trees, the field among
// the items, its runs not among the enclosing field's runs. Gives the placed record.
const model::ComplexField& nest_complex_field(FieldFrame& enclosing, model::ComplexField field);

// Closes every field still open at the end of a container, innermost first.
package::ParseResult close_open_fields(FieldAssembly& assembly);

}  // namespace qo::reader
