/*
 * Holds the fixed namespace tables and the lookup that decides whether a declaration is a standard
 * one. The binding tables draw on the same constants, so a prefix found in both has one namespace.
 * The tables differ in membership on purpose of their separate uses, so a new prefix has to be
 * considered for each of them.
 */
#include "xml/namespaces.h"

namespace qo::xml {

namespace {

constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kR =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kM = "http://schemas.openxmlformats.org/officeDocument/2006/math";
constexpr std::string_view kMc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr std::string_view kWp =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr std::string_view kV = kVmlNamespace;
constexpr std::string_view kO = kOfficeNamespace;
constexpr std::string_view kW10 = "urn:schemas-microsoft-com:office:word";
constexpr std::string_view kWne = "http://schemas.microsoft.com/office/word/2006/wordml";
constexpr std::string_view kW15 = "http://schemas.microsoft.com/office/word/2012/wordml";
constexpr std::string_view kW16 = "http://schemas.microsoft.com/office/word/2018/wordml";
constexpr std::string_view kW16se = "http://schemas.microsoft.com/office/word/2015/wordml/symex";
constexpr std::string_view kW16cid = "http://schemas.microsoft.com/office/word/2016/wordml/cid";
constexpr std::string_view kW16cex = "http://schemas.microsoft.com/office/word/2018/wordml/cex";
constexpr std::string_view kW16sdtdh =
    "http://schemas.microsoft.com/office/word/2020/wordml/sdtdatahash";
constexpr std::string_view kW16du = "http://schemas.microsoft.com/office/word/2023/wordml/word16du";
constexpr std::string_view kW16sdtfl =
    "http://schemas.microsoft.com/office/word/2024/wordml/sdtformatlock";
constexpr std::string_view kWp14 =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing";
constexpr std::string_view kWps = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
constexpr std::string_view kWpc =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas";
constexpr std::string_view kWpg = "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup";
constexpr std::string_view kWpi = "http://schemas.microsoft.com/office/word/2010/wordprocessingInk";

}  // namespace

// Declarations that match a row in both prefix and namespace are not carried to picture and object
// elements. The prefixes w16du, w16sdtfl and wpi are bound in the wrapper table but absent here,
// so their declarations are carried. The array size must follow the rows: a spare row would be an
// empty binding.
const std::array<NamespaceBinding, 20> kStandardCarryOverBindings = {{
    {"w", kW},         {"r", kR},           {"m", kM},           {"mc", kMc},
    {"wp", kWp},       {"v", kV},           {"o", kO},           {"w10", kW10},
    {"wne", kWne},     {"w14", kW14Namespace}, {"w15", kW15},    {"w16", kW16},
    {"w16se", kW16se}, {"w16cid", kW16cid}, {"w16cex", kW16cex}, {"w16sdtdh", kW16sdtdh},
    {"wp14", kWp14},   {"wps", kWps},       {"wpc", kWpc},       {"wpg", kWpg},
}};

// Besides the rows shared with the table above, this one has s11, w16du, w16sdtfl and wpi, but it
// lacks wpc.
const std::array<NamespaceBinding, 23> kFragmentWrapperBindings = {{
    {"s11", kSerializerFragmentNamespace},
    {"mc", kMc},
    {"r", kR},
    {"m", kM},
    {"v", kV},
    {"o", kO},
    {"wp", kWp},
    {"wp14", kWp14},
    {"w", kW},
    {"w10", kW10},
    {"w14", kW14Namespace},
    {"w15", kW15},
    {"w16", kW16},
    {"w16cex", kW16cex},
    {"w16cid", kW16cid},
    {"w16du", kW16du},
    {"w16sdtdh", kW16sdtdh},
    {"w16sdtfl", kW16sdtfl},
    {"w16se", kW16se},
    {"wne", kWne},
    {"wpg", kWpg},
    {"wpi", kWpi},
    {"wps", kWps},
}};

// Prefixes alone, without namespaces: a, pic and xml are listed although neither binding table has
// them, and s11 is left out. Too large an array size would make the empty prefix a known one.
const std::array<std::string_view, 26> kKnownPrefixes = {
    "w",   "r",   "m",    "o",     "v",     "a",      "mc",     "wp",       "pic",
    "w10", "w14", "w15",  "w16",   "wne",   "wpc",    "wpg",    "wpi",      "wps",
    "xml", "wp14", "w16du", "w16se", "w16cex", "w16cid", "w16sdtdh", "w16sdtfl",
};

// The first row with the prefix decides, which is enough because each prefix occurs once. "w"
// bound to a different namespace gives false, as does a prefix without a row, and
// CollectedDeclarations::apply then collects the declaration. Namespaces are compared as exact
// text.
bool is_standard_carry_over_binding(std::string_view prefix, std::string_view name) {
  for (const NamespaceBinding& binding : kStandardCarryOverBindings) {
    if (binding.prefix == prefix) return binding.name == name;
  }
  return false;
}

}  // namespace qo::xml
