#include "xml/xml_reader.h"

#include <algorithm>
#include <memory>
#include <new>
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

// A first arena block of about half the input: most parts then need one or two blocks.
std::size_t first_arena_block(std::size_t input_bytes) { return input_bytes / 2; }

class TreeBuilder {
 public:
  TreeBuilder(std::string_view input, std::string_view part, XmlBudget& budget)
      : tokenizer_(input),
        part_(part),
        budget_(budget),
        arena_(std::make_unique<XmlArena>(first_arena_block(input.size()))),
        input_is_utf8_(!utf8_error(input)),
        input_is_allowed_(!disallowed_character_error(input)) {}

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
  XmlResult carry_declarations(OpenElement& frame);
  XmlResult on_text(std::string_view raw);
  XmlResult on_reference(std::string_view name);
  XmlResult on_cdata(std::string_view content);
  XmlResult add_text(std::string_view text, bool views_input);
  void flush_text();
  // Inline: asked for every name, value and text, and most parts need neither check.
  XmlResult check_utf8(std::string_view bytes) const {
    if (input_is_utf8_) return {};
    return check_utf8_of_token(bytes);
  }
  XmlResult check_characters(std::string_view text) const {
    if (input_is_allowed_) return {};
    return check_characters_of_token(text);
  }
  XmlResult check_utf8_of_token(std::string_view bytes) const;
  XmlResult check_characters_of_token(std::string_view text) const;
  XmlResult charge_text(std::uint64_t bytes, std::string_view part) {
    // The common case inline; the shared rule (with its error) otherwise.
    const std::uint64_t total = budget_.xmlTextBytes;
    if (total <= budget_.limits.xmlTextBytes && bytes <= budget_.limits.xmlTextBytes - total) {
      budget_.xmlTextBytes = total + bytes;
      return {};
    }
    return budget_.charge_xml_text_bytes(bytes, part);
  }
  std::uint16_t para_id_attribute(const XmlElement& paragraph) const;
  XmlString stored(std::string_view text) { return XmlString::view_of(arena_->copy(text)); }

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
  std::unique_ptr<XmlArena> arena_;
  std::vector<OpenElement> stack_;
  // The children read so far of every open element, innermost last: an element takes its own
  // when it closes, into an arena array of exactly their size.
  std::vector<XmlNode> children_;
  XmlNode* root_ = nullptr;
  // Character data of the innermost element not yet stored: text and references in a row make
  // one text node, so they are gathered here and stored once at the next markup.
  std::string_view pending_view_;  // a single piece of the input
  std::string pending_text_;       // several pieces, or one that is not in the input
  bool has_pending_ = false;
  bool pending_in_buffer_ = false;
  std::string decoded_;  // scratch for attribute values that need decoding
  bool declares_namespaces_ = false;  // the element being started has an "xmlns" attribute
  std::uint32_t paragraph_counter_ = 0;
  std::uint64_t element_index_ = 0;
  std::size_t open_carry_targets_ = 0;
  DeclarationScope scope_;
  CollectedDeclarations collected_;
  PrefixUses prefix_uses_;
  // Every token views the input between ASCII delimiters, so when the whole input is valid
  // UTF-8 each token is too, and the checks per token (which place the error) can be skipped.
  bool input_is_utf8_;
  // Likewise for the characters XML 1.0 does not allow, anywhere in names, values and text.
  bool input_is_allowed_;
};

XmlParseResult TreeBuilder::run() {
  Token token;
  while (true) {
    if (!tokenizer_.advance(token)) {
      return std::unexpected(malformed_xml_error(std::string(part_), tokenizer_.error().message,
                                                 tokenizer_.error().position));
    }
    if (budget_.xmlEvents >= budget_.limits.xmlEvents) return over_limit("xmlEvents");
    ++budget_.xmlEvents;
    if (token.kind == TokenKind::End) {
      if (!stack_.empty()) return malformed("unclosed element");
      if (root_ == nullptr) return XmlTree(std::move(arena_), {});
      return XmlTree(std::move(arena_), XmlList<XmlNode>::view_of(root_, 1));
    }
    if (auto handled = dispatch(token); !handled) return std::unexpected(handled.error());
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

XmlResult TreeBuilder::check_utf8_of_token(std::string_view bytes) const {
  if (auto fault = utf8_error(bytes)) return malformed(std::string(kDecodeFailure) + *fault);
  return {};
}

XmlResult TreeBuilder::check_characters_of_token(std::string_view text) const {
  if (auto fault = disallowed_character_error(text)) return malformed(std::move(*fault));
  return {};
}

XmlResult TreeBuilder::on_start(std::string_view name, bool empty) {
  if (stack_.size() >= budget_.limits.xmlDepth) return over_limit("xmlDepth");
  if (auto ok = check_utf8(name); !ok) return ok;
  if (auto ok = check_characters(name); !ok) return ok;
  if (auto ok = charge_text(name.size(), part_); !ok) return ok;
  flush_text();

  OpenElement& frame = stack_.emplace_back();
  frame.children_mark = children_.size();
  frame.element.name = XmlString::name_view_of(arena_->copy(name));
  if (auto ok = read_attributes(frame.element); !ok) return ok;

  frame.scope_mark = scope_.mark();
  frame.collected_mark = collected_.mark();
  if (declares_namespaces_) {  // only "xmlns" attributes change the two, and few elements have one
    scope_.declare_from(frame.element);
    collected_.apply(frame.element);
  }
  if (frame.element.name == "w:p") {
    frame.element.ordinal = paragraph_counter_++;
    frame.element.para_id_attribute = para_id_attribute(frame.element);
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

namespace {

// Scans a raw attribute value once: whether it holds '<', and whether decoding would change it
// (a reference, or white space that becomes a space).
struct RawValueScan {
  bool has_less_than = false;
  bool needs_decoding = false;
};

RawValueScan scan_raw_value(std::string_view raw) {
  RawValueScan scan;
  for (const char c : raw) {
    if (static_cast<unsigned char>(c) > '<') continue;
    if (c == '<') scan.has_less_than = true;
    else if (c == '&' || c == '\t' || c == '\n' || c == '\r') scan.needs_decoding = true;
  }
  return scan;
}

}  // namespace

XmlResult TreeBuilder::read_attributes(XmlElement& element) {
  const auto& raw_attributes = tokenizer_.attributes();
  declares_namespaces_ = false;
  if (raw_attributes.empty()) return {};
  const std::uint64_t limit = budget_.limits.attributesPerElement;
  const std::size_t capacity =
      static_cast<std::size_t>(std::min<std::uint64_t>(raw_attributes.size(), limit));
  XmlAttribute* attributes = arena_->allocate_array<XmlAttribute>(capacity);
  std::size_t count = 0;
  // The list is set before each check can fail, so it always covers what was built.
  const auto publish = [&] { element.attributes = XmlList<XmlAttribute>::view_of(attributes, count); };
  std::uint64_t total_bytes = 0;
  for (const RawAttribute& raw : raw_attributes) {
    if (count >= limit) return over_limit("attributesPerElement");
    const RawValueScan scan = scan_raw_value(raw.value);
    if (scan.has_less_than) return malformed("unescaped '<' in attribute value");
    if (auto ok = check_utf8(raw.name); !ok) return ok;
    if (auto ok = check_utf8(raw.value); !ok) return ok;
    if (auto ok = check_characters(raw.name); !ok) return ok;
    if (auto ok = check_characters(raw.value); !ok) return ok;
    std::string_view value = raw.value;
    if (scan.needs_decoding) {
      if (auto decoded = decode_attribute_value(raw.value, decoded_); !decoded) {
        return malformed(std::move(decoded.error()));
      }
      // The raw value holds none, so a disallowed character came from a reference, refused
      // as in text.
      if (disallowed_character_error(decoded_)) return unsafe(kIllegalReference);
      value = decoded_;
    }
    const std::uint64_t bytes = raw.name.size() + value.size();
    if (auto ok = charge_bytes(total_bytes, bytes, budget_.limits.attributeBytes,
                               "attributeBytes", part_);
        !ok) {
      return ok;
    }
    if (auto ok = charge_text(bytes, part_); !ok) return ok;
    if (raw.name.starts_with("xmlns")) declares_namespaces_ = true;
    ::new (static_cast<void*>(attributes + count))
        XmlAttribute{XmlString::name_view_of(arena_->copy(raw.name)), stored(value)};
    ++count;
    publish();
  }
  return {};
}

// The first paraId attribute whose prefix is bound to the w14 namespace; failing that, an
// undeclared w14:paraId. A prefix bound to another namespace never counts.
std::uint16_t TreeBuilder::para_id_attribute(const XmlElement& paragraph) const {
  std::uint16_t undeclared_w14 = XmlElement::kNoParaIdAttribute;
  for (std::size_t index = 0; index < paragraph.attributes.size(); ++index) {
    const std::string_view name = paragraph.attributes[index].name;
    const auto colon = name.find(':');
    if (colon == std::string_view::npos) continue;
    if (name.substr(colon + 1) != "paraId") continue;
    const std::string_view prefix = name.substr(0, colon);
    if (const std::string* bound = scope_.lookup(prefix)) {
      if (*bound == kW14Namespace) return static_cast<std::uint16_t>(index);
    } else if (prefix == "w14" && undeclared_w14 == XmlElement::kNoParaIdAttribute) {
      undeclared_w14 = static_cast<std::uint16_t>(index);
    }
  }
  return undeclared_w14;
}

XmlResult TreeBuilder::on_end() {
  if (stack_.empty()) return malformed("unexpected closing element");
  flush_text();
  return complete_innermost();
}

XmlResult TreeBuilder::complete_innermost() {
  OpenElement& frame = stack_.back();
  const std::size_t count = children_.size() - frame.children_mark;
  if (count > 0) {
    XmlNode* nodes = arena_->allocate_array<XmlNode>(count);
    for (std::size_t i = 0; i < count; ++i) {
      ::new (static_cast<void*>(nodes + i)) XmlNode(std::move(children_[frame.children_mark + i]));
    }
    frame.element.children = XmlList<XmlNode>::view_of(nodes, count);
    children_.resize(frame.children_mark);
  }
  if (scope_.mark() != frame.scope_mark) scope_.undo_to(frame.scope_mark);
  if (collected_.mark() != frame.collected_mark) collected_.undo_to(frame.collected_mark);
  if (frame.carry_target) {
    --open_carry_targets_;
    if (!collected_.empty()) {
      if (auto carried = carry_declarations(frame); !carried) return carried;
    }
  }
  if (stack_.size() > 1) {
    children_.emplace_back(std::move(frame.element));
    stack_.pop_back();
    return {};
  }
  if (root_ != nullptr) return malformed("multiple root elements");
  root_ = ::new (arena_->allocate_array<XmlNode>(1)) XmlNode(std::move(frame.element));
  stack_.pop_back();
  return {};
}

// Gives a picture or object element the collected declarations its subtree uses, in a new
// arena list that keeps its own attributes first.
XmlResult TreeBuilder::carry_declarations(OpenElement& frame) {
  std::vector<XmlAttribute> added;
  auto copied = copy_used_declarations(
      frame.element, collected_,
      [&](std::string_view prefix) { return prefix_uses_.used_since(prefix, frame.first_index); },
      part_, budget_, added);
  if (!copied || added.empty()) return copied;
  XmlList<XmlAttribute>& own = frame.element.attributes;
  const std::size_t count = own.size() + added.size();
  XmlAttribute* attributes = arena_->allocate_array<XmlAttribute>(count);
  std::size_t next = 0;
  for (const XmlAttribute& attribute : own) {
    ::new (static_cast<void*>(attributes + next++))
        XmlAttribute{XmlString::name_view_of(attribute.name), XmlString::view_of(attribute.value)};
  }
  for (const XmlAttribute& attribute : added) {
    ::new (static_cast<void*>(attributes + next++))
        XmlAttribute{XmlString::name_view_of(arena_->copy(attribute.name)), stored(attribute.value)};
  }
  own = XmlList<XmlAttribute>::view_of(attributes, count);
  return {};
}

XmlResult TreeBuilder::on_text(std::string_view raw) {
  if (auto ok = check_utf8(raw); !ok) return ok;
  if (auto ok = check_characters(raw); !ok) return ok;
  if (auto ok = charge_text(raw.size(), part_); !ok) return ok;
  return add_text(raw, true);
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
  return add_text(character, false);
}

XmlResult TreeBuilder::on_cdata(std::string_view content) {
  if (auto ok = check_utf8(content); !ok) return ok;
  if (auto ok = check_characters(content); !ok) return ok;
  if (auto ok = charge_text(content.size(), part_); !ok) return ok;
  if (stack_.empty()) {
    if (qo::trim_white_space(content).empty()) return {};
    return malformed("text outside the root element");
  }
  flush_text();
  children_.emplace_back(XmlCData{stored(content)});
  return {};
}

XmlResult TreeBuilder::add_text(std::string_view text, bool views_input) {
  if (stack_.empty()) {
    if (qo::trim_white_space(text).empty()) return {};
    return malformed("text outside the root element");
  }
  if (!has_pending_ && views_input) {
    pending_view_ = text;
    has_pending_ = true;
    pending_in_buffer_ = false;
    return {};
  }
  if (!has_pending_) {
    pending_text_.assign(text);
  } else {
    if (!pending_in_buffer_) pending_text_.assign(pending_view_);
    pending_text_ += text;
  }
  has_pending_ = true;
  pending_in_buffer_ = true;
  return {};
}

void TreeBuilder::flush_text() {
  if (!has_pending_) return;
  has_pending_ = false;
  children_.emplace_back(XmlText{stored(pending_in_buffer_ ? pending_text_ : pending_view_)});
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
