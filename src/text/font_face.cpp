#include "text/font_face.h"

#include <hb.h>

namespace qo::text {

FontFace::~FontFace() {
  // Runs before the members are destroyed, so the bytes outlive their reader.
  if (shaper) hb_font_destroy(shaper);
}

}  // namespace qo::text
