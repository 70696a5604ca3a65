#include "parse/reader/comments_loader.h"

namespace qo::reader {

// Stand-in until comments are read: a package without comments.
std::expected<std::vector<model::Comment>, xml::DocxParseError> open_comments_part(
    const PackageEntryTable&, const ReadContext&) {
  return std::vector<model::Comment>{};
}

}  // namespace qo::reader
