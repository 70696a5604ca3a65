#pragma once
// A drawing reader context over test-owned tables, and the JSON text of what the readers return.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/json/content/run_content_json.h"
#include "package/reader/drawing/support/drawing_read_context.h"
#include "package/reader/parts/image_parts.h"
#include "package/parse_budget.h"
#include "package/parse_limits.h"

namespace qo::reader::testing {

class DrawingReading {
 public:
  // The budget refers to limits that never move, so a reading can be moved into a table of cases.
  DrawingReading() : budget_(kLimits) {}

  // A context without relationships when none were added.
  DrawingReadContext context() {
    return {relationships.empty() ? nullptr : &relationships,
            budget_, images, charts, diagrams, warnings, &memo};
  }

  void add_relationship(std::string id, std::string type, std::string target,
                        std::optional<model::TargetMode> mode = std::nullopt) {
    relationships.insert({std::move(id), std::move(type), std::move(target), mode});
  }

  // An image part as the package reader registers it (also under the name without "word/").
  void add_image(std::string name, std::vector<std::uint8_t> bytes) {
    PackageEntry entry{std::move(name), ByteBuffer(bytes.begin(), bytes.end())};
    const ImagePartTable parts = collect_image_parts(std::span(&entry, 1));
    for (const auto& [key, part] : parts.entries()) images.insert(key, part);
  }

  // A part of the diagram table.
  void add_diagram_part(std::string name, std::string_view text) {
    diagrams.insert(std::move(name), std::vector<std::uint8_t>(text.begin(), text.end()));
  }

  RelationshipMap relationships;
  ImagePartTable images;
  ChartPartMap charts;
  DiagramParts diagrams;
  std::vector<std::string> warnings;
  DrawingReadMemo memo;

 private:
  static inline const package::ParseLimits kLimits{};
  package::ParseBudget budget_;
};

inline std::string item_json(const model::RunContent& item) {
  return model::write_run_content_json(item);
}

// The first 24 bytes of a PNG of the given pixel size.
inline std::vector<std::uint8_t> png_header(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (std::uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back((value >> shift) & 0xFF);
  }
  return bytes;
}

}  // namespace qo::reader::testing
