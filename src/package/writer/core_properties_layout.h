#pragma once
// Where the core properties part keeps its properties, told by namespace rather than by prefix:
// the root's namespace declarations (the scope any new property is written in) and the byte
// span and expanded name of each element child of the root. Found by a lexical scan, so the
// part can be edited and keep every other byte.
#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qo::writer {

inline constexpr std::string_view kCorePropertiesNamespace =
    "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
inline constexpr std::string_view kDcTermsNamespace = "http://purl.org/dc/terms/";
inline constexpr std::string_view kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// A namespace declaration on a start tag: "" is the default namespace; references are expanded.
struct RootBinding {
  std::string_view prefix;
  std::string namespace_name;
};

// The span of an attribute's value between its quotes, as written.
struct ValueSpan {
  std::size_t start = 0;
  std::size_t end = 0;
};

struct CoreProperty {
  std::size_t start = 0;      // the "<" of its start tag
  std::size_t tag_end = 0;    // just past its start tag (or its self-closing tag)
  std::size_t content_end = 0;  // the "<" of its end tag; `tag_end` when self-closing
  std::size_t end = 0;        // just past its end tag, or past its tag when self-closing
  std::string_view prefix;
  std::string namespace_name;
  std::string_view local_name;
  std::vector<RootBinding> declarations;  // those on its own start tag, in attribute order
  std::optional<ValueSpan> schema_type;   // the value of its type attribute of the schema-instance namespace
  bool self_closing = false;
};

struct CorePropertiesLayout {
  std::string_view root_name;  // as written
  std::vector<RootBinding> root_bindings;  // in attribute order
  std::vector<CoreProperty> properties;    // the root's element children, in order
  std::size_t content_end = 0;  // the "<" of the root's end tag, or the "/" of its "/>"
  std::size_t root_end = 0;     // just past the root's end tag or its "/>"
  bool root_self_closing = false;
};

// Why and where (a byte offset into the text) the part cannot be edited.
struct LayoutFault {
  std::string reason;
  std::size_t position = 0;
};

// The layout of well-formed UTF-8 text; else the fault: an unscannable construct, an attribute
// value holding "<", a prefix no declaration binds, an end tag that closes another element, or a
// root other than coreProperties in the core-properties namespace.
std::expected<CorePropertiesLayout, LayoutFault> scan_core_properties(std::string_view text);

}  // namespace qo::writer
