#pragma once
// Bookmark start and end marks, paired by id, and the optional position of a mark in its content.
#include <optional>
#include <string>

namespace qo::model {

struct ContentPosition {
  std::optional<double> offset;

  bool operator==(const ContentPosition&) const = default;
};

struct BookmarkStart {
  double id = 0.0;
  std::string name;
  std::optional<double> col_first;  // first column of a column bookmark
  std::optional<double> col_last;
  std::optional<ContentPosition> position;

  bool operator==(const BookmarkStart&) const = default;
};

struct BookmarkEnd {
  double id = 0.0;
  std::optional<ContentPosition> position;

  bool operator==(const BookmarkEnd&) const = default;
};

}  // namespace qo::model
