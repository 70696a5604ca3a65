/*
 * Plain records that nest by value into one settings record, compared member by member down the
 * nesting. Optional members keep unset apart from a stated false or empty text; the plain members
 * start from a default and cannot tell the two apart.
 */
#pragma once
// Document settings (the settings part) as the package reader keeps them.
#include <cstdint>
#include <optional>
#include <string>

#include "model/note_properties.h"

namespace qo::model {

struct ThemeFontLanguages {
  std::optional<std::string> east_asia;
  std::optional<std::string> bidi;

  friend bool operator==(const ThemeFontLanguages&, const ThemeFontLanguages&) = default;
};

struct CompatibilityFlags {
  // Holds 0 to 255; a larger number converted to this type wraps, so 256 would become 0, the same
  // as the starting value.
  std::uint8_t compatibility_mode = 0;
  bool no_leading = false;
  bool do_not_expand_shift_return = false;
  bool use_word97_line_break_rules = false;
  bool balance_single_byte_double_byte_width = false;

  friend bool operator==(const CompatibilityFlags&, const CompatibilityFlags&) = default;
};

struct RevisionViewSettings {
  std::optional<bool> markup;
  std::optional<bool> comments;
  std::optional<bool> insertions_deletions;
  std::optional<bool> formatting;

  friend bool operator==(const RevisionViewSettings&, const RevisionViewSettings&) = default;
};

struct DocumentSettings {
  double default_tab_stop = 0.0;
  std::optional<std::string> default_table_style;
  std::optional<ThemeFontLanguages> theme_font_lang;
  CompatibilityFlags compatibility_flags;
  std::optional<bool> update_fields;
  std::optional<bool> even_and_odd_headers;
  std::optional<bool> track_revisions;
  std::optional<bool> do_not_track_moves;
  std::optional<bool> do_not_track_formatting;
  // A present record with all four flags unset is not equal to an absent one, so creating it
  // without filling it already changes the comparison.
  std::optional<RevisionViewSettings> revision_view;
  std::optional<NoteProperties> footnote_pr;
  std::optional<NoteProperties> endnote_pr;

  friend bool operator==(const DocumentSettings&, const DocumentSettings&) = default;
};

}  // namespace qo::model
