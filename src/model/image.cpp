/*
 * Builds an Image, setting just its relationship id and inline wrap type.
 */
#include "model/image.h"

#include <utility>

namespace qo::model {

Image image_from_relationship(std::string relationship_id) {
  Image image;
  image.r_id = std::move(relationship_id);
  image.wrap.type = "inline";
  return image;
}

}  // namespace qo::model
