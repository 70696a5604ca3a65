#include "parse/reader/header_footer_loader.h"

namespace qo::reader {

// Stand-in until header and footer parts are read: a package without any.
std::expected<HeadersFooters, xml::DocxParseError> load_headers_footers(const PackageEntryTable&,
                                                                        const ReadContext&) {
  return HeadersFooters{};
}

}  // namespace qo::reader
