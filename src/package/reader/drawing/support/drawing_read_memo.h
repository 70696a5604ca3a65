#pragma once
// Results the drawing readers work out once per open and reuse for every further reference to
// the same part or image: without them, thousands of references to one large layout part or
// picture would repeat a search or a decoding over its whole content each time.
#include <optional>
#include <string>
#include <unordered_map>

#include "model/media_entry.h"
#include "package/reader/drawing/pictures/image_pixel_size.h"

namespace qo::reader {

enum class SmartArtLayoutFamily { BasicList, Process, Hierarchy };

struct DrawingReadMemo {
  // By image record: the pixel size its data holds, none when it holds none.
  std::unordered_map<const model::MediaEntry*, std::optional<PixelSize>> pixel_sizes;
  // By layout part name: the family its text names, none for a layout the fallback cannot draw.
  std::unordered_map<std::string, std::optional<SmartArtLayoutFamily>> layout_families;
  // By data part path: the name of the diagram's drawing part, none when there is none.
  std::unordered_map<std::string, std::optional<std::string>> drawing_part_names;
};

}  // namespace qo::reader
