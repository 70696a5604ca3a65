#include "xml/xml_reader.h"

#include <iterator>
#include <string>
#include <utility>

#include "common/utf8.h"
#include "xml/ampersand_repair.h"
#include "xml/declaration_scopes.h"
#include "xml/namespace_carry_over.h"
#include "xml/namespaces.h"
#include "xml/pull_tokenizer.h"
#include "xml/references.h"
#include "common/white_space.h"
#include "xml/unicode_text.h"

namespace qo::xml {

namespace {

constexpr std::string_view kDecodeFailure = "cannot decode input using UTF-8: ";
constexpr std::string_view kIllegalReference = "non-predefined or illegal entity reference";

class TreeBuilder {
 public:
  TreeBuilder(std::string_view input, std::string_view part, XmlBudget& budget)
      : tokenizer_(input), part_(part), budget_(budget), input_is_utf8_(!utf8_error(input)) {}

  XmlParseResult run();

 private:
  struct OpenElement {
    XmlElement element;
    std::uint64_t first_index = 0;
    std::size_t scope_mark = 0;
    std::size_t collected_mark = 0;
    bool carry_target = false;
    std::size_t children_mark = 0;  // where the element's children start in children_
  };

  XmlResult dispatch(const Token& token);
  XmlResult on_start(std::string_view name, bool empty);
  XmlResult read_attributes(XmlElement& element);
  XmlResult on_end();
  XmlResult complete_innermost();
  XmlResult on_text(std::string_view raw);
  XmlResult on_reference(std::string_view name);
  XmlResult on_cdata(std::string_view content);
  XmlResult add_text(std::string_view text);
  XmlResult check_utf8(std::string_view bytes) const;
  XmlResult charge_text(std::uint64_t bytes, std::string_view part) {
    // The common case inline; the shared rule (with its error) otherwise.
    const std::uint64_t total = budget_.xmlTextBytes;
    if (total <= budget_.limits.xmlTextBytes && bytes <= budget_.limits.xmlTextBytes - total) {
      budget_.xmlTextBytes = total + bytes;
      return {};
    }
    return budget_.charge_xml_text_bytes(bytes, part);
  }
  std::optional<std::string> para_id_name(const XmlElement& paragraph) const;

  std::unexpected<XmlError> malformed(std::string message) const {
    return std::unexpected(
        malformed_xml_error(std::string(part_), std::move(message), tokenizer_.position()));
  }
  std::unexpected<XmlError> unsafe(std::string_view reason) const {
    return std::unexpected(unsafe_xml_error(std::string(part_), std::string(reason)));
  }
  std::unexpected<XmlError> over_limit(std::string_view limit) const {
    return std::unexpected(resource_limit_error(std::string(limit), std::string(part_)));
  }

  PullTokenizer tokenizer_;
  std::string_view part_;
  XmlBudget& budget_;
  std::vector<OpenElement> stack_;
  // The children read so far of every open element, innermost last: an element takes its own
  // when it closes, into a list of exactly their size, so no child list grows step by step.
  std::vector<XmlNode> children_;
  std::vector<XmlNode> top_;
  std::uint32_t paragraph_counter_ = 0;
  std::uint64_t element_index_ = 0;
  std::size_t open_carry_targets_ = 0;
  DeclarationScope scope_;
  CollectedDeclarations collected_;
  PrefixUses prefix_uses_;
  // Every token views the input between ASCII delimiters, so when the whole input is valid
  // UTF-8 each token is too, and the checks per token (which place the error) can be skipped.
  bool input_is_utf8_;
};

XmlParseResult TreeBuilder::run() {
  while (true) {
    auto token = tokenizer_.next();
    if (!token) {
      return std::unexpected(malformed_xml_error(std::string(part_), std::move(token.error().message),
                                                 token.error().position));
    }
    if (budget_.xmlEvents >= budget_.limits.xmlEvents) return over_limit("xmlEvents");
    ++budget_.xmlEvents;
    if (token->kind == TokenKind::End) {
      if (!stack_.empty()) return malformed("unclosed element");
      return std::move(top_);
    }
    if (auto handled = dispatch(*token); !handled) return std::unexpected(handled.error());
  }
}

XmlResult TreeBuilder::dispatch(const Token& token) {
  switch (token.kind) {
    case TokenKind::StartTag: return on_start(token.content, false);
    case TokenKind::EmptyTag: return on_start(token.content, true);
    case TokenKind::EndTag: return on_end();
    case TokenKind::Text: return on_text(token.content);
    case TokenKind::Reference: return on_reference(token.content);
    case TokenKind::CData: return on_cdata(token.content);
    case TokenKind::DocType: return unsafe("DTD/entity declarations are forbidden");
    case TokenKind::Comment:
    case TokenKind::Declaration:
    case TokenKind::ProcessingInstruction:
    case TokenKind::End:
      return {};
  }
  return {};
}

XmlResult TreeBuilder::check_utf8(std::string_view bytes) const {
  if (input_is_utf8_) return {};
  if (auto fault = utf8_error(bytes)) return malformed(std::string(kDecodeFailure) + *fault);
  return {};
}

XmlResult TreeBuilder::on_start(std::string_view name, bool empty) {
  if (stack_.size() >= budget_.limits.xmlDepth) return over_limit("xmlDepth");
  if (auto ok = check_utf8(name); !ok) return ok;
  if (auto ok = charge_text(name.size(), part_); !ok) return ok;

  OpenElement& frame = stack_.emplace_back();
  frame.children_mark = children_.size();
  frame.element.name.assign(name);
  if (auto ok = read_attributes(frame.element); !ok) return ok;

  frame.scope_mark = scope_.mark();
  scope_.declare_from(frame.element);
  frame.collected_mark = collected_.mark();
  collected_.apply(frame.element);
  if (frame.element.name == "w:p") {
    frame.element.ordinal = paragraph_counter_++;
    frame.element.para_id_name = para_id_name(frame.element);
  }
  frame.carry_target = is_carry_over_target(frame.element.name);
  if (frame.carry_target) ++open_carry_targets_;
  frame.first_index = element_index_++;
  // Only subtrees of open picture and object elements need their prefix uses recorded.
  if (open_carry_targets_ > 0) {
    for_each_used_prefix(frame.element, [&](std::string_view prefix) {
      prefix_uses_.note(prefix, frame.first_index);
    });
  }
  if (empty) return complete_innermost();
  return {};
}

XmlResult TreeBuilder::read_attributes(XmlElement& element) {
  const auto& raw_attributes = tokenizer_.attributes();
  const std::uint64_t limit = budget_.limits.attributesPerElement;
  element.attributes.reserve(std::min<std::uint64_t>(raw_attributes.size(), limit));
  std::uint64_t total_bytes = 0;
  for (const RawAttribute& raw : raw_attributes) {
    if (element.attributes.size() >= limit) return over_limit("attributesPerElement");
    if (raw.value.find('<') != std::string_view::npos) {
      return malformed("unescaped '<' in attribute value");
    }
    if (auto ok = check_utf8(raw.name); !ok) return ok;
    if (auto ok = check_utf8(raw.value); !ok) return ok;
    XmlAttribute attribute{std::string(raw.name), {}};
    if (auto decoded = decode_attribute_value(raw.value, attribute.value); !decoded) {
      return malformed(std::move(decoded.error()));
    }
    const std::uint64_t bytes = attribute.name.size() + attribute.value.size();
    if (auto ok = charge_bytes(total_bytes, bytes, budget_.limits.attributeBytes,
                               "attributeBytes", part_);
        !ok) {
      return ok;
    }
    if (auto ok = charge_text(bytes, part_); !ok) return ok;
    element.attributes.push_back(std::move(attribute));
  }
  return {};
}

// The first paraId attribute whose prefix is bound to the w14 namespace; failing that, an
// undeclared w14:paraId. A prefix bound to another namespace never counts.
std::optional<std::string> TreeBuilder::para_id_name(const XmlElement& paragraph) const {
  std::optional<std::string> undeclared_w14;
  for (const XmlAttribute& attribute : paragraph.attributes) {
    const auto colon = attribute.name.find(':');
    if (colon == std::string::npos) continue;
    const std::string_view name = attribute.name;
    if (name.substr(colon + 1) != "paraId") continue;
    const std::string_view prefix = name.substr(0, colon);
    if (const std::string* bound = scope_.lookup(prefix)) {
      if (*bound == kW14Namespace) return attribute.name;
    } else if (prefix == "w14" && !undeclared_w14) {
      undeclared_w14 = attribute.name;
    }
  }
  return undeclared_w14;
}

XmlResult TreeBuilder::on_end() {
  if (stack_.empty()) return malformed("unexpected closing element");
  return complete_innermost();
}

XmlResult TreeBuilder::complete_innermost() {
  OpenElement& frame = stack_.back();
  if (children_.size() > frame.children_mark) {
    const auto first = children_.begin() + static_cast<std::ptrdiff_t>(frame.children_mark);
    frame.element.children.reserve(static_cast<std::size_t>(children_.end() - first));
    std::move(first, children_.end(), std::back_inserter(frame.element.children));
    children_.erase(first, children_.end());
  }
  scope_.undo_to(frame.scope_mark);
  collected_.undo_to(frame.collected_mark);
  if (frame.carry_target) {
    --open_carry_targets_;
    if (!collected_.empty()) {
      auto copied = copy_used_declarations(
          frame.element, collected_,
          [&](std::string_view prefix) {
            return prefix_uses_.used_since(prefix, frame.first_index);
          },
          part_, budget_);
      if (!copied) return copied;
    }
  }
  XmlNode node{std::move(frame.element)};
  stack_.pop_back();
  if (!stack_.empty()) {
    children_.push_back(std::move(node));
    return {};
  }
  if (!top_.empty()) return malformed("multiple root elements");
  top_.push_back(std::move(node));
  return {};
}

XmlResult TreeBuilder::on_text(std::string_view raw) {
  if (auto ok = check_utf8(raw); !ok) return ok;
  if (auto ok = charge_text(raw.size(), part_); !ok) return ok;
  return add_text(raw);
}

XmlResult TreeBuilder::on_reference(std::string_view name) {
  std::string character;
  if (!name.empty() && name[0] == '#') {
    auto code_point = character_reference(name.substr(1));
    if (!code_point) return malformed(std::move(code_point.error()));
    if (!is_xml_char(*code_point)) return unsafe(kIllegalReference);
    append_utf8(character, *code_point);
  } else if (const auto entity = predefined_entity(name)) {
    character = *entity;
  } else {
    return unsafe(kIllegalReference);
  }
  if (auto ok = charge_text(character.size(), part_); !ok) return ok;
  return add_text(character);
}

XmlResult TreeBuilder::on_cdata(std::string_view content) {
  if (auto ok = check_utf8(content); !ok) return ok;
  if (auto ok = charge_text(content.size(), part_); !ok) return ok;
  if (stack_.empty()) {
    if (qo::trim_white_space(content).empty()) return {};
    return malformed("text outside the root element");
  }
  children_.push_back(XmlNode{XmlCData{std::string(content)}});
  return {};
}

XmlResult TreeBuilder::add_text(std::string_view text) {
  if (stack_.empty()) {
    if (qo::trim_white_space(text).empty()) return {};
    return malformed("text outside the root element");
  }
  if (children_.size() > stack_.back().children_mark) {
    if (auto* previous = std::get_if<XmlText>(&children_.back().value)) {
      previous->text += text;
      return {};
    }
  }
  children_.push_back(XmlNode{XmlText{std::string(text)}});
  return {};
}

}  // namespace

XmlParseResult parse_xml_tree(std::string_view bytes, std::string_view part,
                              XmlBudget& budget) {
  if (auto ok = budget.charge_xml_bytes(bytes.size(), part); !ok) {
    return std::unexpected(ok.error());
  }
  return TreeBuilder(bytes, part, budget).run();
}

XmlParseResult parse_part_xml(std::string_view bytes, std::string_view part,
                              XmlBudget& budget) {
  // Charge the repaired length before any copy is made.
  const std::size_t strays = count_stray_ampersands(bytes);
  if (auto ok = budget.charge_xml_bytes(bytes.size() + 4 * static_cast<std::uint64_t>(strays),
                                        part);
      !ok) {
    return std::unexpected(ok.error());
  }
  if (strays == 0) return TreeBuilder(bytes, part, budget).run();
  const std::string repaired = repair_stray_ampersands(bytes, strays);
  return TreeBuilder(repaired, part, budget).run();
}

}  // namespace qo::xml
