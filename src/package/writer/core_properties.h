#pragma once
// Stamping the core properties part ("docProps/core.xml") on request: the save time into
// dcterms:modified and the last author into cp:lastModifiedBy. The part is edited as text, only
// the element concerned changes, and a package without the part is never given one.
#include <optional>
#include <string>
#include <string_view>

#include "package/writer/package_parts.h"
#include "package/writer/save_request.h"

namespace qo::writer {

// The text with the element `name` replaced by `element`: the first start tag named exactly
// `name`, alone when self-closing, else through the first end tag of that name after it. None
// when there is no such start tag, it has no end tag, or the text cannot be scanned.
std::optional<std::string> replace_core_property(std::string_view text, std::string_view name,
                                                 std::string_view element);

// The text with `element` inserted just before the first end tag named exactly
// cp:coreProperties; none without one or when the text cannot be scanned.
std::optional<std::string> insert_core_property(std::string_view text, std::string_view element);

// Applies the options to "docProps/core.xml" in `parts`, with `clock` as the save time. An
// element of the name that cannot be replaced is left alone rather than joined by a second one;
// a part that is not UTF-8 keeps its bytes. Never fails.
void update_core_properties(const CorePropertiesOptions& options, PackageParts& parts,
                            std::string_view clock);

}  // namespace qo::writer
