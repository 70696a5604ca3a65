#pragma once
// The pen that glyph drawing writes into: one command per pen call, in call order, with every x
// coordinate multiplied by the face's horizontal scale, up to a fixed number of commands.
#include <cstddef>
#include <vector>

#include "text/outline_command.h"

namespace qo::text {

class OutlineRecorder {
 public:
  static constexpr std::size_t kMaxCommands = 100000;

  explicit OutlineRecorder(float x_scale) : x_scale_(x_scale) {}

  void move_to(float x, float y) { add(OutlineCommand::Kind::Move, {x, y}, 1); }
  void line_to(float x, float y) { add(OutlineCommand::Kind::Line, {x, y}, 1); }
  void quad_to(float cx, float cy, float x, float y) {
    add(OutlineCommand::Kind::Quad, {cx, cy, x, y}, 2);
  }
  void cubic_to(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    add(OutlineCommand::Kind::Cubic, {c1x, c1y, c2x, c2y, x, y}, 3);
  }
  void close() { add(OutlineCommand::Kind::Close, {}, 0); }

  // True once a command beyond the cap was refused; the outline is then incomplete.
  bool overflowed() const { return overflowed_; }
  std::vector<OutlineCommand>& commands() { return commands_; }

 private:
  void add(OutlineCommand::Kind kind, std::array<float, 6> coordinates, std::size_t points) {
    if (commands_.size() >= kMaxCommands) {
      overflowed_ = true;
      return;
    }
    for (std::size_t i = 0; i < points; ++i) coordinates[2 * i] *= x_scale_;
    commands_.push_back({kind, coordinates});
  }

  std::vector<OutlineCommand> commands_;
  float x_scale_;
  bool overflowed_ = false;
};

}  // namespace qo::text
