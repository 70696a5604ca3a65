/*
 * Builds the display text of a ZipError from its kind, followed by the detail or, for
 * UnsupportedCompression, the method number.
 */
#include "package/zip/zip_error.h"

namespace qo::zip {

std::string ZipError::message() const {
  switch (kind) {
    case Kind::Io:
      return "i/o error: " + detail;
    case Kind::InvalidArchive:
      return "invalid Zip archive: " + detail;
    case Kind::UnsupportedArchive:
      return "unsupported Zip archive: " + detail;
    case Kind::UnsupportedCompression:
      return "compression method not supported: " + std::to_string(method);
  }
  // Reached only when kind holds none of the enumerators.
  return "invalid Zip archive: " + detail;
}

}  // namespace qo::zip
