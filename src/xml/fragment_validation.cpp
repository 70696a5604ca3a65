/*
 * Parses markup fragments and refuses those whose shape or element name is not the expected one.
 * Raw and math fragments go through wrapped_element_name, which parses them inside a wrapper root
 * and returns the element's name for the caller to compare; replayed fragments are parsed as they
 * stand. Parser errors are passed on unchanged, while failed checks here become refused-fragment
 * errors. Two further helpers work on elements already parsed: one serializes foreign elements,
 * the other reads a bookmark id.
 */
#include "xml/fragment_validation.h"

#include <algorithm>

#include "xml/namespaces.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::xml {

namespace {

// part is the name given to the parser; the other texts are the refusals for the three shape
// checks in wrapped_element_name.
struct FragmentTexts {
  std::string_view part;
  std::string_view no_root;
  std::string_view no_subtree;
  std::string_view not_one_subtree;
};

constexpr FragmentTexts kRawTexts = {
    "serializer-validated-raw.xml", "validated XML fragment has no wrapper root",
    "validated XML fragment has no subtree", "validated XML fragment must contain exactly one subtree"};
constexpr FragmentTexts kMathTexts = {
    "serializer-validated-math.xml", "validated math fragment has no wrapper root",
    "validated math fragment has no subtree",
    "validated math fragment must contain exactly one subtree"};

std::unexpected<XmlError> refuse(std::string detail) {
  return std::unexpected(refused_fragment_error(std::move(detail)));
}

// Parses the wrapped fragment and returns the name of its single element, or the refusal.
std::expected<std::string, XmlError> wrapped_element_name(std::string_view fragment,
                                                    const FragmentTexts& texts) {
  std::string wrapped;
  wrapped.reserve(fragment_wrapper_start_tag().size() + fragment.size() +
                  kFragmentWrapperEndTag.size());
  wrapped += fragment_wrapper_start_tag();
  wrapped += fragment;
  wrapped += kFragmentWrapperEndTag;
  const XmlLimits limits;
  // A new budget for each call keeps one fragment's consumption from counting against the next.
  XmlBudget budget(limits);
  auto nodes = parse_xml_tree(wrapped, texts.part, budget);
  if (!nodes) return std::unexpected(std::move(nodes.error()));
  if (nodes->empty()) return refuse(std::string(texts.no_root));
  const XmlElement* root = nodes->front().as_element();
  const auto& children = root->children;
  const auto first = std::find_if(children.begin(), children.end(),
                                  [](const XmlNode& node) { return node.is_element(); });
  if (first == children.end()) return refuse(std::string(texts.no_subtree));
  // children also counts nodes that are not elements, so one element with text beside it makes two
  // and is refused here, while text alone was already refused above as having no subtree.
  if (children.size() != 1) return refuse(std::string(texts.not_one_subtree));
  // The caller gets its own string, since the parsed tree is destroyed on return.
  return first->as_element()->name.str();
}

}  // namespace

const std::string& fragment_wrapper_start_tag() {
  // Built once, on the first call, so the returned reference stays valid for later callers.
  static const std::string tag = [] {
    std::string text = "<s11:root";
    for (const NamespaceBinding& binding : kFragmentWrapperBindings) {
      text += " xmlns:";
      text += binding.prefix;
      text += "=\"";
      text += binding.name;
      text += '"';
    }
    text += '>';
    return text;
  }();
  return tag;
}

XmlResult validate_raw_fragment(std::string_view fragment, std::string_view expected_prefix,
                                std::string_view expected_local) {
  auto name = wrapped_element_name(fragment, kRawTexts);
  if (!name) return std::unexpected(std::move(name.error()));
  std::string expected = std::string(expected_prefix) + ":" + std::string(expected_local);
  // Compares the name as written, prefix included: for "w" and "p" only "w:p" passes, even if
  // another prefix is bound to the same namespace.
  if (*name != expected) {
    return refuse("validated XML fragment expected " + expected + ", found " + *name);
  }
  return {};
}

XmlResult validate_math_fragment(std::string_view fragment) {
  auto name = wrapped_element_name(fragment, kMathTexts);
  if (!name) return std::unexpected(std::move(name.error()));
  if (*name != "m:oMath" && *name != "m:oMathPara") {
    return refuse("validated math fragment expected m:oMath or m:oMathPara, found " + *name);
  }
  return {};
}

XmlResult validate_replayed_fragment(std::string_view fragment) {
  const XmlLimits limits;
  XmlBudget budget(limits);
  // No wrapper is added, so the fragment gets no prefix declarations from here.
  auto nodes = parse_xml_tree(fragment, "replayed-fragment", budget);
  if (!nodes) return std::unexpected(std::move(nodes.error()));
  if (nodes->empty()) return refuse("replayed fragment must contain exactly one element");
  return {};
}

std::optional<std::string> capture_foreign_element(const XmlElement& element) {
  const std::string_view prefix = name_prefix(element.name).value_or(std::string_view{});
  // An element without a prefix counts as foreign and is captured; nullopt is returned only for a
  // known prefix.
  if (!prefix.empty() &&
      std::find(kKnownPrefixes.begin(), kKnownPrefixes.end(), prefix) != kKnownPrefixes.end()) {
    return std::nullopt;
  }
  return element.to_xml_string();
}

double read_bookmark_end(const XmlElement& element) {
  const auto id = element.attr("w", "id");
  if (!id) return 0;
  // A missing id and one that yields no number both give 0, which a caller cannot tell from a real
  // id of 0.
  return parse_leading_int(*id).value_or(0);
}

}  // namespace qo::xml
