#pragma once
// The header and footer parts that the main part's relationships name.
#include <expected>
#include <vector>

#include "model/header_footer.h"
#include "package/reader/parts/main_part.h"
#include "package/reader/parts/package_entries.h"
#include "package/reader/content/read_context.h"

namespace qo::reader {

struct HeadersFooters {
  std::vector<model::HeaderFooterEntry> headers;
  std::vector<model::HeaderFooterEntry> footers;
};

// `main` is the main part's context; each part is read with its own name and relationships.
// `main_part` is the open's lookup of the main part, which this looks up again.
std::expected<HeadersFooters, package::DocxParseError> load_headers_footers(
    const PackageEntryTable& entries, const MainPartLookup& main_part, const ReadContext& main);

}  // namespace qo::reader
