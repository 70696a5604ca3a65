#pragma once
// A drawing reader context over test-owned tables, and the JSON text of what the readers return.
#include <string>
#include <vector>

#include "parse/model/run_content_json.h"
#include "parse/reader/drawing/drawing_read_context.h"
#include "xml/parse_budget.h"
#include "xml/parse_limits.h"

namespace qo::reader::testing {

class DrawingReading {
 public:
  DrawingReading() : budget_(limits_) {}

  // A context without relationships when none were added.
  DrawingReadContext context() {
    return {relationships.empty() ? nullptr : &relationships, budget_, images, charts, diagrams,
            warnings};
  }

  void add_relationship(std::string id, std::string type, std::string target,
                        std::optional<model::TargetMode> mode = std::nullopt) {
    relationships.insert({std::move(id), std::move(type), std::move(target), mode});
  }

  RelationshipMap relationships;
  ImagePartTable images;
  ChartPartMap charts;
  DiagramParts diagrams;
  std::vector<std::string> warnings;

 private:
  xml::ParseLimits limits_;
  xml::ParseBudget budget_;
};

inline std::string item_json(const model::RunContent& item) {
  return model::write_run_content_json(item);
}

}  // namespace qo::reader::testing
