/*
 * Declares a seeded source of random formatting records. The public methods each return a new
 * record, while the private ones draw the values and smaller parts they are made of. One engine
 * serves all of them, so a record depends on the seed and on every call made before it.
 */
#pragma once
// Random table, row, cell and section formatting records for round-trip tests: every field
// absent or present, false flags, empty lists and records, texts that need escaping and finite
// numbers of every shape.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "model/note_properties.h"
#include "model/row_cell_formatting.h"
#include "model/section_properties.h"
#include "model/table_formatting.h"
#include "model/table_property_change.h"

namespace qo::model::testing {

class FormattingGenerator {
 public:
  explicit FormattingGenerator(std::uint32_t seed) : rng_(seed) {}

  SectionProperties section_properties();
  NoteProperties note_properties();
  LineNumbering line_numbering();
  PageNumberingProperties page_numbering();
  PageBorders page_borders();
  SectionBackground section_background();
  DocumentGrid document_grid();
  Column column();
  StoryReference story_reference();

  TableFormatting table_formatting();
  TableMeasurement table_measurement();
  CellMargins cell_margins();
  TableLook table_look();
  FloatingTableProperties floating_table_properties();
  TableRowFormatting table_row_formatting();
  TableCellFormatting table_cell_formatting();
  ConditionalFormatStyle conditional_format_style();
  TablePropertyChange table_property_change();
  TableRowPropertyChange table_row_property_change();
  TableCellPropertyChange table_cell_property_change();
  TableStructuralChangeInfo table_structural_change_info();

 private:
  bool coin() { return std::uniform_int_distribution<int>(0, 1)(rng_) == 1; }
  // Returns 0 to count - 1, so pick(3) gives 0, 1 or 2. The count must be at least 1, as the
  // distribution requires its lower bound not to exceed its upper one.
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }

  std::string text();
  double number();
  // The text is drawn only after the coin succeeds, so an absent value uses fewer draws than a
  // present one.
  std::optional<std::string> maybe_text() { return coin() ? std::optional(text()) : std::nullopt; }
  std::optional<double> maybe_number() { return coin() ? std::optional(number()) : std::nullopt; }
  // Two coins give absent half of the time and false or true a quarter each.
  std::optional<bool> maybe_flag() { return coin() ? std::optional(coin()) : std::nullopt; }
  // T appears only in the return type and must be named by the caller. `make` is a pointer to a
  // member function without arguments, called on this generator so that it shares the engine.
  template <class T, class Make>
  std::optional<T> maybe(Make make) {
    return coin() ? std::optional<T>((this->*make)()) : std::nullopt;
  }

  ColorValue color();
  BorderColor border_color();
  BorderSpec border_spec();
  Borders borders();
  ShadingProperties shading();
  TrackedChangeInfo tracked_change_info();

  std::mt19937 rng_;
};

}  // namespace qo::model::testing
