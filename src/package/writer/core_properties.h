#pragma once
// Stamping the core properties part ("docProps/core.xml") on request: the save time into the
// modified element of the DC terms namespace and the last author into lastModifiedBy of the
// core-properties namespace. Elements are found by namespace, whatever prefix the part binds;
// the part is edited as text in its own encoding, only the element concerned changes, and a
// package without the part is never given one.
#include <expected>
#include <string>
#include <string_view>

#include "package/writer/core_properties_layout.h"
#include "package/writer/package_parts.h"
#include "package/writer/save_error.h"
#include "package/writer/save_request.h"

namespace qo::writer {

// The UTF-8 text of a core properties part with the options applied, `clock` as the save time;
// or why the part cannot be updated. A property that exists (the first element child of the root
// with its name) keeps its tags as written and gets new content; the modified element's type
// attribute is made to name W3CDTF, added when missing. A missing property goes last among the
// root's children; new elements use the prefixes the root binds and declare the namespaces it
// does not. A carriage return in the author is written as a character reference, so it reads back.
// The author must hold only characters XML can carry (update_core_properties checks it).
std::expected<std::string, LayoutFault> stamp_core_properties(std::string_view text,
                                                              const CorePropertiesOptions& options,
                                                              std::string_view clock);

// The refusal of an author holding a character XML cannot carry, as "U+000B" names it.
std::string unwritable_author_message(char32_t code_point);

// Applies the options to "docProps/core.xml" in `parts`, keeping the part's encoding. Neither
// option set (an empty author counts as none) or no such part: nothing changes. An author holding
// a character XML cannot carry fails the save whether or not the part exists, rather than losing
// the character. A part whose encoding or characters decoding refuses, that the XML reader
// refuses under the default parse limits (as any other part would be), or whose markup the scan
// cannot follow (see scan_core_properties) fails the save with that error, rather than being
// left unstamped or stamped into a part no reader reads.
std::expected<void, SaveError> update_core_properties(const CorePropertiesOptions& options,
                                                      PackageParts& parts, std::string_view clock);

}  // namespace qo::writer
