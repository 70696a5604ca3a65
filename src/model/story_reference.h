#pragma once
// A section's reference to one header or footer part.
#include <string>

namespace qo::model {

struct StoryReference {
  std::string type;  // pages served: "default", "first", "even" as read from a document
  std::string r_id;  // relationship id of the header or footer part, possibly empty

  bool operator==(const StoryReference&) const = default;
};

}  // namespace qo::model
