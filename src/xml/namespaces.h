#pragma once
// Namespace names and the three prefix tables of the XML layer. They are kept apart on purpose:
// each serves one job and their members differ.
#include <array>
#include <string_view>

namespace qo::xml {

struct NamespaceBinding {
  std::string_view prefix;
  std::string_view name;
};

inline constexpr std::string_view kW14Namespace =
    "http://schemas.microsoft.com/office/word/2010/wordml";
inline constexpr std::string_view kVmlNamespace = "urn:schemas-microsoft-com:vml";
inline constexpr std::string_view kOfficeNamespace = "urn:schemas-microsoft-com:office:office";
inline constexpr std::string_view kSerializerFragmentNamespace =
    "urn:ivorytide:serializer-fragment";

// Declarations that bind these prefixes to exactly these names are never carried over onto
// picture and object elements.
extern const std::array<NamespaceBinding, 20> kStandardCarryOverBindings;

// The declarations of the fragment wrapper root, in writing order.
extern const std::array<NamespaceBinding, 23> kFragmentWrapperBindings;

// Prefixes the readers model; an element under any other prefix is foreign.
extern const std::array<std::string_view, 26> kKnownPrefixes;

// True when `prefix` is in the carry-over table and `name` is exactly its namespace.
bool is_standard_carry_over_binding(std::string_view prefix, std::string_view name);

}  // namespace qo::xml
