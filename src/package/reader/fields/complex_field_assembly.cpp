/*
 * Builds complex fields from a stream of runs, using a stack of open frames. apply_run_to_fields
 * scans each run for marks, opens a frame on a begin, switches it to its result on a separate, and
 * closes it on an end; unmarked runs go to the innermost frame, or to the output when none is
 * open. Closing turns the frame into a record, places it in the enclosing frame or the output, and
 * reports its repeated records to the budget. After the last run, close_open_fields must empty the
 * stack, or the open fields never reach the output.
 */
#include "package/reader/fields/complex_field_assembly.h"

#include <variant>

#include "common/white_space.h"
#include "package/reader/fields/field_copies.h"
#include "package/reader/fields/field_expansion.h"
#include "package/reader/fields/field_instruction.h"

namespace qo::reader {
namespace {

// The marks of one whole run, gathered before any is acted on, so their order inside the run is
// not kept.
struct RunMarks {
  bool begin = false;
  bool separate = false;
  bool end = false;
  std::string instruction;
  const model::run_content::FieldChar* first_begin = nullptr;
};

RunMarks scan_marks(const model::Run& run) {
  RunMarks marks;
  for (const model::RunContent& item : run.content) {
    if (const auto* field_char = std::get_if<model::run_content::FieldChar>(&item)) {
      if (field_char->char_type == "begin") {
        marks.begin = true;
        // Only the first begin in a run supplies the lock and dirty flags, and a run opens at most
        // one field.
        if (marks.first_begin == nullptr) marks.first_begin = field_char;
      } else if (field_char->char_type == "separate") {
        marks.separate = true;
      } else if (field_char->char_type == "end") {
        marks.end = true;
      }
    } else if (const auto* instr = std::get_if<model::run_content::InstrText>(&item)) {
      marks.instruction += instr->text;
    }
  }
  return marks;
}

model::InlineNode run_node(model::Run&& run) { return model::InlineNode(std::move(run)); }

std::optional<model::StructuredFieldContent> structured(std::vector<model::InlineNode> items) {
  // No items means no content at all, so a field without a result differs from one holding an
  // empty list.
  if (items.empty()) return std::nullopt;
  model::StructuredFieldContent content;
  content.inline_nodes = std::move(items);
  return content;
}

// Places a closed field: into the field around it, or into the output when it was outermost.
const model::ComplexField& place_closed(model::ComplexField field, FieldAssembly& assembly) {
  if (!assembly.frames.empty()) return nest_complex_field(assembly.frames.back(), std::move(field));
  auto shared = model::Shared<model::ComplexField>::make(std::move(field));
  // Taken before the handle is moved away; the record's address later serves as its key in the
  // budget's weights.
  const model::ComplexField& placed = *shared;
  assembly.output.emplace_back(model::InlineNode(std::move(shared)));
  return placed;
}

// The form writes a field's code and result again in its tree, beside the trees of the fields
// nested in it; the nested trees are counted when the nested fields close.
package::ParseResult close_top(FieldAssembly& assembly) {
  FieldFrame frame = std::move(assembly.frames.back());
  // The frame leaves the stack first, so that frames.back() below means the enclosing field.
  assembly.frames.pop_back();
  // Must be counted before close_field_frame moves the items out of the frame.
  const std::uint64_t contents = saturating_add(written_field_records(frame.code_items, assembly.budget),
                                                written_field_records(frame.result_items, assembly.budget));
  const std::uint64_t tree = saturating_add(contents, frame.nested_tree_records);
  const model::ComplexField& placed = place_closed(close_field_frame(std::move(frame)), assembly);
  if (!assembly.frames.empty()) {
    std::uint64_t& nested = assembly.frames.back().nested_tree_records;
    nested = saturating_add(nested, tree);
  }
  // With A holding a plain field and C holding A: the plain field writes 1. A has contents 1 and
  // tree 1, so it writes 1 + 1 + 1 = 3. C has contents 3 and tree 3 + 1 = 4, so it writes 1 + 3 +
  // 4 = 8.
  return note_field_records(&placed, saturating_add(1, saturating_add(contents, tree)), tree, assembly.budget,
                            assembly.part);
}

}  // namespace

void FieldFrame::push_item(model::InlineNode item, std::vector<model::Run> runs) {
  auto& items = in_result ? result_items : code_items;
  auto& run_list = in_result ? result_runs : code_runs;
  items.push_back(std::move(item));
  for (model::Run& run : runs) run_list.push_back(std::move(run));
}

package::ParseResult apply_run_to_fields(model::Run&& run, FieldAssembly& assembly) {
  const RunMarks marks = scan_marks(run);
  // A separate or end mark outside any field has nothing to act on, so its run goes to the output
  // like ordinary text.
  if (marks.begin) {
    // Checked before the push, so the stack never grows past the limit.
    if (assembly.frames.size() >= kMaxOpenFields) {
      return std::unexpected(package::resource_limit_error("fieldDepth", std::string(assembly.part)));
    }
    FieldFrame frame;
    frame.fld_lock = marks.first_begin->fld_lock == true;
    frame.dirty = marks.first_begin->dirty == true;
    frame.formatting = run.formatting;
    assembly.frames.push_back(std::move(frame));
  } else if (assembly.frames.empty()) {
    // Built where it is kept: each move of a run moves its items.
    assembly.output.emplace_back(std::in_place_type<model::InlineNode>, std::move(run));
    return {};
  }

  // After a begin this is the frame just pushed, so instruction text and further marks in the same
  // run belong to the new field.
  FieldFrame& top = assembly.frames.back();
  top.instruction += marks.instruction;
  // When the begin run had no formatting, the first later run that has some supplies it.
  if (!top.formatting && run.formatting) top.formatting = run.formatting;
  if (marks.separate) top.in_result = true;
  // A run with instruction text but no field character is also kept as an item, besides adding to
  // the instruction.
  if (!marks.begin && !marks.separate && !marks.end) {
    // The run is stored twice, as a node among the items and as a plain run, so one copy is
    // needed.
    model::Run copy = run;
    std::vector<model::Run> runs;
    runs.push_back(std::move(run));
    top.push_item(run_node(std::move(copy)), std::move(runs));
    return {};
  }
  // A run with both begin and end closes the field it has just opened. Runs with marks are not
  // stored themselves.
  if (marks.end) return close_top(assembly);
  return {};
}

bool run_begins_field(const model::Run& run) {
  for (const model::RunContent& item : run.content) {
    const auto* field_char = std::get_if<model::run_content::FieldChar>(&item);
    if (field_char != nullptr && field_char->char_type == "begin") return true;
  }
  return false;
}

model::ComplexField close_field_frame(FieldFrame frame) {
  model::ComplexField field;
  // Trimmed only once all pieces are joined, since blanks at the edge of a piece may separate
  // words of the instruction.
  field.instruction = std::string(trim_white_space(frame.instruction));
  field.field_type = classify_field_instruction(field.instruction);
  field.field_code = std::move(frame.code_runs);
  field.field_result = std::move(frame.result_runs);
  field.formatting = std::move(frame.formatting);
  if (frame.fld_lock) field.fld_lock = true;
  if (frame.dirty) field.dirty = true;
  field.structured_code = structured(std::move(frame.code_items));
  field.structured_result = structured(std::move(frame.result_items));

  model::StructuredFieldTree tree;
  tree.version = 1;
  // The tree copies the structured contents, so both must be set on the field before this point.
  tree.code = field.structured_code;
  tree.result = field.structured_result;
  tree.display_mode = "result";
  if (!frame.nested_trees.empty()) tree.children = std::move(frame.nested_trees);
  field.field_tree = std::move(tree);
  return field;
}

const model::ComplexField& nest_complex_field(FieldFrame& enclosing, model::ComplexField field) {
  // The tree is copied, but the contents it holds share their nested fields.
  if (field.field_tree) enclosing.nested_trees.push_back(*field.field_tree);
  // The move comes after the tree has been copied out of the field.
  auto shared = model::Shared<model::ComplexField>::make(std::move(field));
  const model::ComplexField& placed = *shared;
  enclosing.push_item(model::InlineNode(std::move(shared)), {});
  return placed;
}

package::ParseResult close_open_fields(FieldAssembly& assembly) {
  // Closing from the inside out makes each unfinished field an item of the one around it before
  // that one is closed in turn. The first failure stops the loop and leaves the outer frames open.
  while (!assembly.frames.empty()) {
    if (auto closed = close_top(assembly); !closed) return closed;
  }
  return {};
}

}  // namespace qo::reader
