#pragma once
// Footnote and endnote properties of a section or of the document settings.
#include <optional>
#include <string>
#include <vector>

namespace qo::model {

// One reference to a separator note: which kind of separator and the note's id.
struct NoteSeparatorReference {
  std::optional<std::string> kind;  // "separator", "continuationSeparator", "continuationNotice"
  std::optional<double> note_id;

  bool operator==(const NoteSeparatorReference&) const = default;
};

struct NoteProperties {
  std::optional<std::string> position;  // w:pos
  std::optional<std::string> num_fmt;   // w:numFmt w:val
  std::optional<double> num_start;
  std::optional<std::string> num_restart;
  std::optional<std::string> custom_number_format;  // w:numFmt w:format
  std::optional<std::vector<NoteSeparatorReference>> separators;

  bool operator==(const NoteProperties&) const = default;
};

}  // namespace qo::model
