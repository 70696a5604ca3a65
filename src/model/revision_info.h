#pragma once
// Who made a tracked revision and when. Ids are 64-bit floats in the model, not integers.
#include <optional>
#include <string>

namespace qo::model {

// Revision info of insertions, deletions, moves and of paragraph and table changes.
struct TrackedChangeInfo {
  double id = 0.0;
  std::string author;
  std::optional<std::string> date;  // as written in the document, not parsed

  bool operator==(const TrackedChangeInfo&) const = default;
};

// Revision info of a run property change; it also keeps the change's rsid.
struct PropertyChangeInfo {
  double id = 0.0;
  std::string author;
  std::optional<std::string> date;
  std::optional<std::string> rsid;

  bool operator==(const PropertyChangeInfo&) const = default;
};

}  // namespace qo::model
