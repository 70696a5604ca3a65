#pragma once
// Proof that kept markup is one well-formed element of the expected kind before it is replayed
// into a part. Each check reads the fragment again under a fresh budget with default limits.
#include <optional>
#include <string>
#include <string_view>

#include "xml/xml_limits.h"
#include "xml/xml_node.h"

namespace qo::xml {

// The wrapper that lends a fragment the namespace declarations of its part.
const std::string& fragment_wrapper_start_tag();
inline constexpr std::string_view kFragmentWrapperEndTag = "</s11:root>";

XmlResult validate_raw_fragment(std::string_view fragment, std::string_view expected_prefix,
                                std::string_view expected_local);
XmlResult validate_math_fragment(std::string_view fragment);
XmlResult validate_replayed_fragment(std::string_view fragment);

// The element and its subtree written back as markup, or none when its prefix is one the readers
// model. Adapters build the raw inline record from this text.
std::optional<std::string> capture_foreign_element(const XmlElement& element);

// The id of a w:bookmarkEnd: the leading integer of w:id, 0 when absent or without digits.
double read_bookmark_end(const XmlElement& element);

}  // namespace qo::xml
