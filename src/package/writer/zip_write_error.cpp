/*
 * Turns a ZipWriteError into its message, with the kind deciding which of the name, detail and
 * limit appear.
 */
#include "package/writer/zip_write_error.h"


namespace qo::writer {

std::string ZipWriteError::message() const {
  switch (kind) {
    case Kind::EntryCount:
      return "zip entry count exceeds " + std::to_string(limit);
    case Kind::UnsafePath:
      return "unsafe zip entry path: " + name;
    case Kind::DuplicatePath:
      return "duplicate normalized zip entry path: " + name;
    case Kind::InflatedSize:
      return "inflated size exceeds " + std::to_string(limit) + " bytes";
    case Kind::StartFile:
      return "start_file " + name + ": " + detail;
    case Kind::Write:
      return "write " + name + ": " + detail;
    case Kind::Finish:
      // Leaves the switch for the return below it, so the function ends in a return whatever value
      // the kind holds.
      break;
  }
  return "finish: " + detail;
}

}  // namespace qo::writer
