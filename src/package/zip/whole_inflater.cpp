/*
 * Allocates the libdeflate decompressor on construction and frees it on destruction, accepting a
 * failed allocation.
 */
#include "package/zip/whole_inflater.h"

#include <libdeflate.h>

namespace qo::zip {

WholeInflater::WholeInflater() : decompressor_(libdeflate_alloc_decompressor()) {}

WholeInflater::~WholeInflater() {
  if (decompressor_ != nullptr) libdeflate_free_decompressor(decompressor_);
}

}  // namespace qo::zip
