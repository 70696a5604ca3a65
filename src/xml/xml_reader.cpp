#include "xml/xml_reader.h"

#include <algorithm>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <utility>

#include "common/utf8.h"
#include "xml/ampersand_repair.h"
#include "xml/declaration_scopes.h"
#include "xml/name_table.h"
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
constexpr std::string_view kForbiddenDeclarations = "DTD/entity declarations are forbidden";

// A first arena block of about half the input, whether the tree copies its values and text or
// views them: a part's tree takes two to three times its input either way, and over the corpus
// a larger or smaller first block only adds to what the blocks' growth leaves unused.
std::size_t first_arena_block(std::size_t input_bytes) { return input_bytes / 2; }
// The names of a part, when they have an arena of their own: a few dozen to a few hundred.
constexpr std::size_t kFirstNamesBlock = 4096;
// A part whose container's children are handed over keeps little beside them, and one child
// mostly takes a few kilobytes: blocks that grow from these sizes hold either.
constexpr std::size_t kFirstStreamedPartBlock = 16384;
constexpr std::size_t kFirstChildBlock = 65536;
// The number of open elements while the container's children are read: the root and the
// container.
constexpr std::size_t kContainerDepth = 2;
constexpr std::size_t kNoDepth = ~std::size_t{0};

class TreeBuilder {
 public:
  TreeBuilder(std::string_view input, std::string_view part, XmlBudget& budget,
              XmlTextCheck input_text, XmlInput use, XmlChildConsumer* consumer,
              const XmlContentFilter* filter)
      : tokenizer_(input),
        part_(part),
        budget_(budget),
        arena_(std::make_unique<XmlArena>(consumer == nullptr ? first_arena_block(input.size())
                                                              : kFirstStreamedPartBlock)),
        store_(arena_.get()),
        names_arena_(consumer == nullptr ? nullptr : std::make_unique<XmlArena>(kFirstNamesBlock)),
        names_(names_arena_ ? *names_arena_ : *arena_, input.data(), input.data() + input.size()),
        input_text_(input_text),
        views_input_(use == XmlInput::Lasting),
        consumer_(consumer),
        filter_(filter),
        event_bound_(budget.limits.xmlEvents),
        depth_bound_(filter == nullptr ? budget.limits.xmlDepth : 0) {
    if (consumer_ != nullptr) {
      watch_depth(1);
      child_arena_ = std::make_unique<XmlArena>(kFirstChildBlock);
    }
    if (filter_ != nullptr) pop_bound_ = filter_->deepest + 1;
    // Room for ordinary depths and child counts at once, so a small part does not grow them
    // step by step.
    stack_.reserve(32);
    children_.reserve(64);
  }

  XmlParseResult run();
  // Whether the parse stopped at a picture or object element in content passed over.
  bool met_carry_target() const { return met_carry_target_; }

 private:
  // A node read but not yet placed: its parent's children go into one arena array of exactly
  // their size when the parent closes, so until then they wait here as plain records.
  struct PendingNode {
    enum class Kind : std::uint8_t { Element, Text, CData };
    // The pointers first and the kind last: 48 bytes without padding.
    const char* text = nullptr;  // the element's name or the character data
    XmlAttribute* attributes = nullptr;
    XmlNode* children = nullptr;
    std::uint32_t size = 0;
    std::uint32_t local_start = 0;  // of an element's name
    ElementOrdinal ordinal{};
    std::uint32_t attribute_count = 0;
    std::uint32_t child_count = 0;
    std::uint16_t para_id_attribute = XmlElement::kNoParaIdAttribute;
    Kind kind = Kind::Element;
  };
  // An open element waits among its parent's children in children_, its own children after it.
  struct OpenElement {
    std::size_t node = 0;  // the element's place in children_
    std::uint64_t first_index = 0;
    std::size_t scope_mark = 0;
    std::size_t collected_mark = 0;
    bool carry_target = false;
    bool declares = false;  // the element has "xmlns" attributes
  };

  XmlParseResult read_tokens(std::uint64_t& counted_events);
  void watch_depth(std::size_t depth);
  void watch_start(std::string_view name, bool empty);
  void complete_child();
  void hand_over_child();
  XmlResult dispatch(const Token& token);
  XmlResult on_start(std::string_view name, bool empty);
  void pass_over_if_filtered(std::size_t depth, std::string_view name);
  XmlResult pass_over(Token& token, std::uint64_t& events);
  XmlResult pass_over_token(const Token& token);
  XmlResult pass_over_start(std::string_view name, bool empty);
  XmlResult read_attributes(PendingNode* element);
  // Inline: the ordinary path's attributes, for every tag.
  [[gnu::always_inline]] bool charge_plain_attributes();
  bool read_plain_attributes(PendingNode& element, std::uint32_t element_name);
  XmlResult on_end();
  XmlResult complete_innermost();
  void start_collecting();
  XmlResult carry_declarations(OpenElement& frame);
  XmlResult on_text(std::string_view raw);
  // Inline: the checks and charge of every text, on the ordinary path too.
  [[gnu::always_inline]] XmlResult check_character_data(std::string_view raw);
  XmlResult on_reference(std::string_view name);
  XmlResult referenced_text(std::string_view name, std::string& text);
  XmlResult on_cdata(std::string_view content);
  XmlResult add_text(std::string_view text, bool views_input);
  void flush_text();
  void add_character_data(PendingNode::Kind kind, std::string_view text, bool is_input_slice);
  // Inline: asked for every name, value and text, and most parts need neither check.
  XmlResult check_utf8(std::string_view bytes) const {
    if (input_text_.utf8) return {};
    return check_utf8_of_token(bytes);
  }
  XmlResult check_characters(std::string_view text) const {
    if (input_text_.allowed) return {};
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
  void number_paragraph(PendingNode& node);
  std::uint16_t para_id_attribute(const XmlList<XmlAttribute>& attributes);
  XmlString stored(std::string_view text) { return XmlString::view_of(store_->copy(text)); }
  // A value or text that is exactly a slice of the input: viewed there when the input lasts.
  // An empty one views nothing, as a copy of it would.
  std::string_view kept_slice(std::string_view slice) {
    if (!views_input_) return store_->copy(slice);
    return slice.empty() ? std::string_view() : slice;
  }
  XmlString stored_name(std::string_view name) {
    const InternedName& interned = names_.intern(name);
    return XmlString::name_view_of(interned.text, interned.local_start);
  }
  // Builds the node of a pending record at `slot`; it views the arena, so it owns nothing to
  // destroy.
  static void place_node(XmlNode* slot, const PendingNode& pending);
  static XmlElement element_of(const PendingNode& pending);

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
  // Where nodes, lists, values and text go: the arena, or the child arena while a child of the
  // container is read.
  XmlArena* store_;
  // Where the table interns names when children are handed over, so that they stay while the
  // children's space is reused; otherwise they go into the arena.
  std::unique_ptr<XmlArena> names_arena_;
  NameTable names_;
  std::uint32_t previous_element_ = InternedName::kNone;  // the entry of the last element's name
  std::vector<OpenElement> stack_;
  // Every open element and the children read so far of each, innermost last: an element takes
  // its own when it closes, into an arena array of exactly their size.
  std::vector<PendingNode> children_;
  XmlNode* root_ = nullptr;
  // Character data of the innermost element not yet stored: text and references in a row make
  // one text node, so they are gathered here and stored once at the next markup.
  std::string_view pending_view_;  // a single fragment of the input
  std::string pending_text_;       // several fragments, or one that is not in the input
  bool has_pending_ = false;
  bool pending_in_buffer_ = false;
  std::string decoded_;  // scratch for attribute values that need decoding
  bool declares_namespaces_ = false;  // the element being started has an "xmlns" attribute
  std::uint32_t paragraph_counter_ = 0;
  std::uint64_t element_index_ = 0;
  std::size_t open_carry_targets_ = 0;
  DeclarationScope scope_;
  // The declarations a picture or object element may receive. Most parts have none, so they
  // are only collected from the first such element on (see start_collecting).
  CollectedDeclarations collected_;
  bool collecting_ = false;
  PrefixUses prefix_uses_;
  // Every token views the input between ASCII delimiters, so when the whole input is valid
  // UTF-8 each token is too, and the checks per token (which place the error) can be skipped;
  // likewise for the characters XML 1.0 does not allow, anywhere in names, values and text.
  XmlTextCheck input_text_;
  // The input outlives the tree unchanged, so slices of it need no copy.
  bool views_input_ = false;
  // Handing over the container's children: to whom, the space of the one being read, whether one
  // is being read, and the number of open elements at which a start tag needs a look: 1 while
  // the container is looked for among the root's children, 2 once it is found (with its place
  // among the pending nodes), none without a consumer or once the container is closed.
  XmlChildConsumer* consumer_ = nullptr;
  std::unique_ptr<XmlArena> child_arena_;
  bool in_child_ = false;
  // Whether an element named fldChar started since the child being read did.
  bool field_char_seen_ = false;
  std::size_t watched_depth_ = kNoDepth;
  std::size_t container_node_ = 0;
  // Passing over the content of an element `filter_` names: the number of open elements from
  // that one on (0 when none), and whether a picture or object element was met in such content.
  const XmlContentFilter* filter_ = nullptr;
  std::size_t passing_over_ = 0;
  bool met_carry_target_ = false;
  // The token loop, on_start and complete_innermost each compare a count they keep with a bound
  // they already had: the event and depth limits, and 1 open element for the root. The stream
  // moves a bound where it needs a look, which sends just those tokens to the slow path, so a
  // tree built whole pays nothing for the stream: the event bound falls to 0 once a child is
  // complete, so it is handed over at the next token; the depth bound is the watched depth
  // (when lower than the limit) except while a child is read; the element bound covers the
  // container's children once the container is found, so their ends are seen. A filter moves
  // the depth bound to 0 while the start tags it asks about may come, and the element bound to
  // the depth it asks about, so the end of an element there puts the depth bound back; it moves
  // the event bound to 0 at an element whose content it passes over, which is then read in a
  // loop of its own.
  std::uint64_t event_bound_;
  std::uint64_t depth_bound_;
  std::size_t pop_bound_ = 1;
};

XmlParseResult TreeBuilder::run() { return read_tokens(budget_.xmlEvents); }

// Nothing else reads the event count while the part is read, so it is counted in a local (a
// register) and stored back to `counted_events` whichever way the parse ends, and around every
// child handed over, as the consumer may charge the budget too.
XmlParseResult TreeBuilder::read_tokens(std::uint64_t& counted_events) {
  std::uint64_t events = counted_events;
  const std::uint64_t event_limit = budget_.limits.xmlEvents;
  Token token;
  while (true) {
    if (!tokenizer_.advance(token)) {
      counted_events = events;
      return std::unexpected(malformed_xml_error(std::string(part_), tokenizer_.error().message,
                                                 tokenizer_.error().position));
    }
    if (events >= event_bound_) [[unlikely]] {
      if (events >= event_limit) {
        counted_events = events;
        return over_limit("xmlEvents");
      }
      // Below the limit, the last token opened an element whose content is passed over, or
      // completed a child of the container, which is handed over before the next token is read.
      if (passing_over_ != 0) {
        if (auto passed = pass_over(token, events); !passed) {
          counted_events = events;
          return std::unexpected(std::move(passed.error()));
        }
        continue;
      }
      counted_events = events;
      hand_over_child();
      events = counted_events;
    }
    ++events;
    if (token.kind == TokenKind::End) break;
    if (auto handled = dispatch(token); !handled) {
      counted_events = events;
      return std::unexpected(std::move(handled.error()));
    }
  }
  counted_events = events;
  if (!stack_.empty()) return malformed("unclosed element");
  if (root_ == nullptr) return XmlTree(std::move(arena_), std::move(names_arena_), {});
  return XmlTree(std::move(arena_), std::move(names_arena_), XmlList<XmlNode>::view_of(root_, 1));
}

void TreeBuilder::watch_depth(std::size_t depth) {
  watched_depth_ = depth;
  depth_bound_ = std::min<std::uint64_t>(budget_.limits.xmlDepth, depth);
}

// A start tag among the root's children while the container is looked for, or among the
// container's: the container is the first the consumer takes, and a child of it is read into the
// child arena. An empty container has no child to hand over.
void TreeBuilder::watch_start(std::string_view name, bool empty) {
  flush_text();  // the parent's own, before the element's place is known
  if (watched_depth_ == kContainerDepth) {
    // The start tag is in the container, or in a later child of the root once it is closed
    // (which never takes the container's place among the pending nodes).
    if (stack_.back().node != container_node_) {
      watch_depth(kNoDepth);
      return;
    }
    store_ = child_arena_.get();
    in_child_ = true;
    field_char_seen_ = false;
    if (empty) {
      complete_child();
    } else {
      depth_bound_ = budget_.limits.xmlDepth;  // nothing in the child needs a look
    }
    return;
  }
  if (root_ != nullptr) {  // a second root, which fails the parse: only the first one counts
    watch_depth(kNoDepth);
    return;
  }
  const XmlElement root = element_of(children_[stack_.front().node]);
  const XmlElement element(XmlString::name_view_of(name));
  if (consumer_->takes_children_of(root, element)) {
    // An empty container has no children to hand over.
    watch_depth(empty ? kNoDepth : kContainerDepth);
    container_node_ = children_.size();  // where on_start places it
    pop_bound_ = kContainerDepth + 1;
  }
}

// The child being read is complete, at its end tag or its empty tag: it is handed over at the
// next token, and the next start tag in the container is watched.
void TreeBuilder::complete_child() {
  event_bound_ = 0;
  watch_depth(kContainerDepth);
}

// The child just completed is the last pending node. Its space is taken back once the consumer
// has it, for the next child to reuse.
void TreeBuilder::hand_over_child() {
  consumer_->take_child(element_of(children_.back()), field_char_seen_);
  children_.pop_back();
  child_arena_->rewind();
  store_ = arena_.get();
  in_child_ = false;
  event_bound_ = budget_.limits.xmlEvents;
}

XmlResult TreeBuilder::dispatch(const Token& token) {
  switch (token.kind) {
    case TokenKind::StartTag: return on_start(token.content, false);
    case TokenKind::EmptyTag: return on_start(token.content, true);
    case TokenKind::EndTag: return on_end();
    case TokenKind::Text: return on_text(token.content);
    case TokenKind::Reference: return on_reference(token.content);
    case TokenKind::CData: return on_cdata(token.content);
    case TokenKind::DocType: return unsafe(kForbiddenDeclarations);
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

void TreeBuilder::place_node(XmlNode* slot, const PendingNode& pending) {
  const std::string_view text(pending.text, pending.size);
  switch (pending.kind) {
    case PendingNode::Kind::Element: break;
    case PendingNode::Kind::Text:
      ::new (static_cast<void*>(slot)) XmlNode(XmlText{XmlString::view_of(text)});
      return;
    case PendingNode::Kind::CData:
      ::new (static_cast<void*>(slot)) XmlNode(XmlCData{XmlString::view_of(text)});
      return;
  }
  // Filled in place: an element built apart and moved in would leave a temporary to destroy.
  XmlElement& element = *(::new (static_cast<void*>(slot)) XmlNode())->as_element();
  element.name = XmlString::name_view_of(text, pending.local_start);
  element.attributes = XmlList<XmlAttribute>::view_of(pending.attributes, pending.attribute_count);
  element.ordinal = pending.ordinal;
  element.children = XmlList<XmlNode>::view_of(pending.children, pending.child_count);
  element.para_id_attribute = pending.para_id_attribute;
}

// A view of a pending element for the rare steps that read one whole.
XmlElement TreeBuilder::element_of(const PendingNode& pending) {
  return XmlElement(std::string_view(pending.text, pending.size), pending.local_start,
                    pending.attributes, pending.attribute_count, pending.children,
                    pending.child_count, pending.ordinal, pending.para_id_attribute);
}

XmlResult TreeBuilder::on_start(std::string_view name, bool empty) {
  const std::size_t depth = stack_.size();
  if (depth >= depth_bound_) [[unlikely]] {
    if (depth >= budget_.limits.xmlDepth) return over_limit("xmlDepth");
    if (depth == watched_depth_) {
      watch_start(name, empty);
    } else if (filter_ != nullptr && !empty && depth <= filter_->deepest) {
      pass_over_if_filtered(depth, name);
    }
  }
  if (auto ok = check_utf8(name); !ok) return ok;
  if (auto ok = check_characters(name); !ok) return ok;
  if (auto ok = charge_text(name.size(), part_); !ok) return ok;
  flush_text();

  const InternedName& interned = names_.intern_element(previous_element_, name);
  previous_element_ = interned.index;
  // The element takes its place among its parent's children at once; nothing read below adds
  // to children_ before it is complete or open.
  const std::size_t place = children_.size();
  PendingNode& node = children_.emplace_back();
  node.text = interned.text.data();
  node.size = static_cast<std::uint32_t>(interned.text.size());
  node.local_start = interned.local_start;
  const bool is_paragraph = interned.is_paragraph;
  const bool carry_target = interned.is_carry_target;
  field_char_seen_ = field_char_seen_ | interned.is_field_char;
  declares_namespaces_ = false;
  if (!tokenizer_.tag_attributes().empty() && !read_plain_attributes(node, interned.index)) {
    if (auto ok = read_attributes(&node); !ok) return ok;
  }
  // An empty element inside the root that changes no declarations and is not in or at a picture
  // or object is complete at once: it goes straight among its parent's children.
  if (empty && !stack_.empty() && !declares_namespaces_ && !carry_target && open_carry_targets_ == 0) {
    if (is_paragraph) number_paragraph(node);
    ++element_index_;
    return {};
  }

  if (carry_target && !collecting_) start_collecting();
  OpenElement& frame = stack_.emplace_back();
  frame.node = place;
  frame.carry_target = carry_target;
  frame.declares = declares_namespaces_;
  if (declares_namespaces_) {  // only "xmlns" attributes change the two, and few elements have one
    frame.scope_mark = scope_.mark();
    frame.collected_mark = collected_.mark();
    const XmlElement element = element_of(node);
    scope_.declare_from(element);
    if (collecting_) collected_.apply(element);
  }
  if (is_paragraph) number_paragraph(node);
  if (frame.carry_target) ++open_carry_targets_;
  frame.first_index = element_index_++;
  // Only subtrees of open picture and object elements need their prefix uses recorded.
  if (open_carry_targets_ > 0) {
    for_each_used_prefix(element_of(node), [&](std::string_view prefix) {
      prefix_uses_.note(prefix, frame.first_index);
    });
  }
  if (empty) return complete_innermost();
  return {};
}

// An element being opened, no deeper than the filter looks, passes over its content when the
// filter names it, unless it is or is in a picture or object element, whose subtree's prefixes
// decide what it is given. The content is read from the next token on, which the event bound
// sends to pass_over.
void TreeBuilder::pass_over_if_filtered(std::size_t depth, std::string_view name) {
  if (filter_->passes_over(depth, name) && open_carry_targets_ == 0 && !is_carry_over_target(name)) {
    passing_over_ = 1;
    event_bound_ = 0;
  } else if (depth == filter_->deepest) {
    depth_bound_ = budget_.limits.xmlDepth;  // its content lies deeper than the filter asks
  }
}

// Reads the content passed over, from `token` through the element's end tag, which completes
// the element; each token is counted as the token loop counts it.
XmlResult TreeBuilder::pass_over(Token& token, std::uint64_t& events) {
  const std::uint64_t event_limit = budget_.limits.xmlEvents;
  while (true) {
    if (events >= event_limit) return over_limit("xmlEvents");
    ++events;
    if (auto passed = pass_over_token(token); !passed) return passed;
    if (passing_over_ == 0) return {};
    if (!tokenizer_.advance(token)) {
      return std::unexpected(malformed_xml_error(std::string(part_), tokenizer_.error().message,
                                                 tokenizer_.error().position));
    }
  }
}

// One token of content passed over, with the checks and charges dispatch would make of it.
XmlResult TreeBuilder::pass_over_token(const Token& token) {
  switch (token.kind) {
    case TokenKind::StartTag: return pass_over_start(token.content, false);
    case TokenKind::EmptyTag: return pass_over_start(token.content, true);
    case TokenKind::EndTag:
      if (--passing_over_ != 0) return {};
      event_bound_ = budget_.limits.xmlEvents;
      return complete_innermost();  // nothing of its content is pending
    case TokenKind::Text:
    case TokenKind::CData: return check_character_data(token.content);
    case TokenKind::Reference: {
      std::string text;
      return referenced_text(token.content, text);
    }
    case TokenKind::DocType: return unsafe(kForbiddenDeclarations);
    case TokenKind::End: return malformed("unclosed element");
    case TokenKind::Comment:
    case TokenKind::Declaration:
    case TokenKind::ProcessingInstruction:
      return {};
  }
  return {};
}

// A start tag in content passed over: checked, charged and numbered as on_start would, so that
// what follows reads as in the whole tree; nothing is kept. A picture or object element would
// have declarations carried onto it, and charged, at its end, so the parse stops there, to be
// made again whole (see build_tree).
XmlResult TreeBuilder::pass_over_start(std::string_view name, bool empty) {
  const std::size_t depth = stack_.size() + passing_over_ - 1;
  if (depth >= budget_.limits.xmlDepth) return over_limit("xmlDepth");
  if (auto ok = check_utf8(name); !ok) return ok;
  if (auto ok = check_characters(name); !ok) return ok;
  if (auto ok = charge_text(name.size(), part_); !ok) return ok;
  if (is_carry_over_target(name)) {
    met_carry_target_ = true;
    return malformed("a picture or object element in content passed over");
  }
  if (!tokenizer_.tag_attributes().empty() && !charge_plain_attributes()) {
    if (auto ok = read_attributes(nullptr); !ok) return ok;
  }
  if (name == "w:p") ++paragraph_counter_;  // as the name table marks a paragraph
  ++element_index_;
  if (!empty) ++passing_over_;
  return {};
}

// Collects the declarations of the open elements, outermost first, and notes on each frame
// where its own begin: the state and marks are those collecting from the start would have left,
// as every closed element's declarations were taken back at its end tag.
void TreeBuilder::start_collecting() {
  collecting_ = true;
  for (OpenElement& frame : stack_) {
    frame.collected_mark = collected_.mark();
    if (frame.declares) collected_.apply(element_of(children_[frame.node]));
  }
}

void TreeBuilder::number_paragraph(PendingNode& node) {
  node.ordinal = paragraph_counter_++;
  node.para_id_attribute =
      para_id_attribute(XmlList<XmlAttribute>::view_of(node.attributes, node.attribute_count));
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

// The common case in bulk: valid characters throughout, no value that needs decoding, and room
// for all the tag's attributes under every limit. Then each attribute would pass each check in
// turn, so the tag is charged once; otherwise (false, nothing charged) read_attributes takes
// them one by one and fails on the first that does not pass.
inline bool TreeBuilder::charge_plain_attributes() {
  if (!input_text_.utf8 || !input_text_.allowed || tokenizer_.attribute_values_need_a_look()) {
    return false;
  }
  if (tokenizer_.tag_attributes().size() > budget_.limits.attributesPerElement) return false;
  const std::uint64_t bytes = tokenizer_.attribute_bytes();
  const std::uint64_t text_total = budget_.xmlTextBytes;
  if (bytes > budget_.limits.attributeBytes || text_total > budget_.limits.xmlTextBytes ||
      bytes > budget_.limits.xmlTextBytes - text_total) {
    return false;
  }
  budget_.xmlTextBytes = text_total + bytes;
  return true;
}

// Those attributes stored as well, for the tree.
bool TreeBuilder::read_plain_attributes(PendingNode& element, std::uint32_t element_name) {
  if (!charge_plain_attributes()) return false;
  const std::span<const RawAttribute> raw_attributes = tokenizer_.tag_attributes();
  // Held in locals: the stores into the arena could alias the tokenizer's members as far as the
  // compiler knows, which would reload them for every attribute.
  const RawAttribute* raw = raw_attributes.data();
  const std::size_t count = raw_attributes.size();
  XmlAttribute* attributes = store_->allocate_array<XmlAttribute>(count);
  bool declares = false;
  for (std::size_t i = 0; i < count; ++i) {
    const InternedName& name = names_.intern_attribute(element_name, i, raw[i].name);
    declares = declares | name.declares;
    ::new (static_cast<void*>(attributes + i))
        XmlAttribute{XmlString::name_view_of(name.text, name.local_start),
                     XmlString::view_of(kept_slice(raw[i].value))};
  }
  declares_namespaces_ = declares;
  element.attributes = attributes;
  element.attribute_count = static_cast<std::uint32_t>(count);
  return true;
}

// The attributes one at a time, each checked and charged, into `element` unless it is null (in
// content passed over).
XmlResult TreeBuilder::read_attributes(PendingNode* element) {
  const std::span<const RawAttribute> raw_attributes = tokenizer_.tag_attributes();
  declares_namespaces_ = false;
  if (raw_attributes.empty()) return {};
  const std::uint64_t limit = budget_.limits.attributesPerElement;
  XmlAttribute* attributes = nullptr;
  if (element != nullptr) {
    const std::size_t capacity =
        static_cast<std::size_t>(std::min<std::uint64_t>(raw_attributes.size(), limit));
    attributes = store_->allocate_array<XmlAttribute>(capacity);
    // The count is set as each attribute is built, so the list always covers what was built.
    element->attributes = attributes;
    element->attribute_count = 0;
  }
  std::uint64_t read = 0;
  std::uint64_t total_bytes = 0;
  for (const RawAttribute& raw : raw_attributes) {
    if (read >= limit) return over_limit("attributesPerElement");
    const RawValueScan scan = scan_raw_value(raw.value);
    if (scan.has_less_than) return malformed("unescaped '<' in attribute value");
    if (auto ok = check_utf8(raw.name); !ok) return ok;
    if (auto ok = check_utf8(raw.value); !ok) return ok;
    if (auto ok = check_characters(raw.name); !ok) return ok;
    if (auto ok = check_characters(raw.value); !ok) return ok;
    std::string_view value = raw.value;
    bool is_input_slice = true;
    if (scan.needs_decoding) {
      if (auto decoded = decode_attribute_value(raw.value, decoded_); !decoded) {
        return malformed(decoded.error().message());
      }
      // The raw value holds none, so a disallowed character came from a reference, refused
      // as in text.
      if (disallowed_character_error(decoded_)) return unsafe(kIllegalReference);
      value = decoded_;
      is_input_slice = false;
    }
    const std::uint64_t bytes = raw.name.size() + value.size();
    if (auto ok = charge_bytes(total_bytes, bytes, budget_.limits.attributeBytes,
                               "attributeBytes", part_);
        !ok) {
      return ok;
    }
    if (auto ok = charge_text(bytes, part_); !ok) return ok;
    if (raw.name.starts_with("xmlns")) declares_namespaces_ = true;
    if (element != nullptr) {
      ::new (static_cast<void*>(attributes + read))
          XmlAttribute{stored_name(raw.name),
                       is_input_slice ? XmlString::view_of(kept_slice(value)) : stored(value)};
      element->attribute_count = static_cast<std::uint32_t>(read + 1);
    }
    ++read;
  }
  return {};
}

// The first paraId attribute whose prefix is bound to the w14 namespace; failing that, an
// undeclared w14:paraId. A prefix bound to another namespace never counts.
std::uint16_t TreeBuilder::para_id_attribute(const XmlList<XmlAttribute>& attributes) {
  std::uint16_t undeclared_w14 = XmlElement::kNoParaIdAttribute;
  for (std::size_t index = 0; index < attributes.size(); ++index) {
    const std::string_view name = attributes[index].name;
    const auto colon = name.find(':');
    if (colon == std::string_view::npos) continue;
    if (name.substr(colon + 1) != "paraId") continue;
    const std::string_view prefix = name.substr(0, colon);
    if (const auto bound = scope_.lookup(prefix)) {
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
  const std::size_t first_child = frame.node + 1;
  const std::size_t count = children_.size() - first_child;
  if (count > 0) {
    XmlNode* nodes = store_->allocate_array<XmlNode>(count);
    const PendingNode* pending = children_.data() + first_child;
    for (std::size_t i = 0; i < count; ++i) place_node(nodes + i, pending[i]);
    children_[frame.node].children = nodes;
    children_[frame.node].child_count = static_cast<std::uint32_t>(count);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(first_child), children_.end());
  }
  if (frame.declares) {  // no other element changes the scope or the collected declarations
    scope_.undo_to(frame.scope_mark);
    collected_.undo_to(frame.collected_mark);
  }
  if (frame.carry_target) {
    --open_carry_targets_;
    if (!collected_.empty()) {
      if (auto carried = carry_declarations(frame); !carried) return carried;
    }
  }
  if (stack_.size() > pop_bound_) {
    stack_.pop_back();
    return {};
  }
  if (stack_.size() > 1) {
    if (in_child_ && stack_.size() == kContainerDepth + 1) complete_child();
    if (filter_ != nullptr) depth_bound_ = 0;  // start tags the filter asks about may follow
    stack_.pop_back();
    return {};
  }
  if (root_ != nullptr) return malformed("multiple root elements");
  root_ = store_->allocate_array<XmlNode>(1);
  place_node(root_, children_[frame.node]);
  children_.resize(frame.node);
  stack_.pop_back();
  return {};
}

// Gives a picture or object element the collected declarations its subtree uses, in a new
// arena list that keeps its own attributes first.
XmlResult TreeBuilder::carry_declarations(OpenElement& frame) {
  std::vector<XmlAttribute> added;
  PendingNode& node = children_[frame.node];
  const XmlElement element = element_of(node);
  auto copied = copy_used_declarations(
      element, collected_,
      [&](std::string_view prefix) { return prefix_uses_.used_since(prefix, frame.first_index); },
      part_, budget_, added);
  if (!copied || added.empty()) return copied;
  const XmlList<XmlAttribute>& own = element.attributes;
  const std::size_t count = own.size() + added.size();
  XmlAttribute* attributes = store_->allocate_array<XmlAttribute>(count);
  std::size_t next = 0;
  for (const XmlAttribute& attribute : own) {
    ::new (static_cast<void*>(attributes + next++))
        XmlAttribute{XmlString::name_view_of(attribute.name), XmlString::view_of(attribute.value)};
  }
  for (const XmlAttribute& attribute : added) {
    ::new (static_cast<void*>(attributes + next++))
        XmlAttribute{stored_name(attribute.name), stored(attribute.value)};
  }
  node.attributes = attributes;
  node.attribute_count = static_cast<std::uint32_t>(count);
  return {};
}

inline XmlResult TreeBuilder::check_character_data(std::string_view raw) {
  if (auto ok = check_utf8(raw); !ok) return ok;
  if (auto ok = check_characters(raw); !ok) return ok;
  return charge_text(raw.size(), part_);
}

XmlResult TreeBuilder::on_text(std::string_view raw) {
  if (auto ok = check_character_data(raw); !ok) return ok;
  if (!has_pending_ && !stack_.empty()) {  // most text: one fragment of the input, held as is
    pending_view_ = raw;
    has_pending_ = true;
    pending_in_buffer_ = false;
    return {};
  }
  return add_text(raw, true);
}

// The text a reference stands for into `text`, charged.
XmlResult TreeBuilder::referenced_text(std::string_view name, std::string& text) {
  if (!name.empty() && name[0] == '#') {
    auto code_point = character_reference(name.substr(1));
    if (!code_point) return malformed(code_point.error().message());
    if (!is_xml_char(*code_point)) return unsafe(kIllegalReference);
    append_utf8(text, *code_point);
  } else if (const auto entity = predefined_entity(name)) {
    text = *entity;
  } else {
    return unsafe(kIllegalReference);
  }
  return charge_text(text.size(), part_);
}

XmlResult TreeBuilder::on_reference(std::string_view name) {
  std::string character;
  if (auto ok = referenced_text(name, character); !ok) return ok;
  return add_text(character, false);
}

XmlResult TreeBuilder::on_cdata(std::string_view content) {
  if (auto ok = check_character_data(content); !ok) return ok;
  if (stack_.empty()) {
    if (qo::trim_white_space(content).empty()) return {};
    return malformed("text outside the root element");
  }
  flush_text();
  add_character_data(PendingNode::Kind::CData, content, true);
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
  if (pending_in_buffer_) {
    add_character_data(PendingNode::Kind::Text, pending_text_, false);
  } else {
    add_character_data(PendingNode::Kind::Text, pending_view_, true);
  }
}

void TreeBuilder::add_character_data(PendingNode::Kind kind, std::string_view text,
                                     bool is_input_slice) {
  const std::string_view kept = is_input_slice ? kept_slice(text) : store_->copy(text);
  children_.push_back(
      PendingNode{.text = kept.data(), .size = static_cast<std::uint32_t>(kept.size()), .kind = kind});
}

}  // namespace

XmlParseResult parse_xml_tree(std::string_view bytes, std::string_view part,
                              XmlBudget& budget) {
  if (auto ok = budget.charge_xml_bytes(bytes.size(), part); !ok) {
    return std::unexpected(ok.error());
  }
  return TreeBuilder(bytes, part, budget, check_xml_text(bytes), XmlInput::Transient, nullptr,
                     nullptr)
      .run();
}

namespace {

// Parses with `filter`, if any; a filtered parse hands no children over. A parse that met a
// picture or object element in content passed over is made again whole, from the budget as it
// found it, as that element's carried declarations are charged.
XmlParseResult build_tree(std::string_view input, std::string_view part, XmlBudget& budget,
                          XmlTextCheck checked, XmlInput input_use, XmlChildConsumer* consumer,
                          const XmlContentFilter* filter) {
  if (filter != nullptr) {
    const std::uint64_t events = budget.xmlEvents;
    const std::uint64_t text_bytes = budget.xmlTextBytes;
    TreeBuilder filtered(input, part, budget, checked, input_use, nullptr, filter);
    XmlParseResult tree = filtered.run();
    if (!filtered.met_carry_target()) return tree;
    budget.xmlEvents = events;
    budget.xmlTextBytes = text_bytes;
  }
  return TreeBuilder(input, part, budget, checked, input_use, consumer, nullptr).run();
}

// Charges the repaired length before any copy is made, then parses the bytes as repaired; the
// check of the input holds for them only when nothing needed repair. A repaired copy dies with
// this call, so its tree copies its values and text whatever the input was.
XmlParseResult parse_repaired(std::string_view bytes, std::string_view part, XmlBudget& budget,
                              const XmlTextCheck* checked, XmlInput input,
                              XmlChildConsumer* consumer, const XmlContentFilter* filter) {
  const std::size_t strays = count_stray_ampersands(bytes);
  if (auto ok = budget.charge_xml_bytes(bytes.size() + 4 * static_cast<std::uint64_t>(strays),
                                        part);
      !ok) {
    return std::unexpected(ok.error());
  }
  if (strays == 0) {
    return build_tree(bytes, part, budget, checked != nullptr ? *checked : check_xml_text(bytes),
                      input, consumer, filter);
  }
  const std::string repaired = repair_stray_ampersands(bytes, strays);
  return build_tree(repaired, part, budget, check_xml_text(repaired), XmlInput::Transient,
                    consumer, filter);
}

}  // namespace

XmlParseResult parse_part_xml(std::string_view bytes, std::string_view part, XmlBudget& budget,
                              XmlInput input) {
  return parse_repaired(bytes, part, budget, nullptr, input, nullptr, nullptr);
}

XmlParseResult parse_part_xml(std::string_view bytes, std::string_view part, XmlBudget& budget,
                              XmlInput input, XmlChildConsumer& consumer) {
  return parse_repaired(bytes, part, budget, nullptr, input, &consumer, nullptr);
}

XmlParseResult parse_part_xml(std::string_view bytes, std::string_view part, XmlBudget& budget,
                              XmlTextCheck checked, XmlInput input) {
  return parse_repaired(bytes, part, budget, &checked, input, nullptr, nullptr);
}

XmlParseResult parse_part_xml(std::string_view bytes, std::string_view part, XmlBudget& budget,
                              XmlTextCheck checked, XmlInput input, const XmlContentFilter& filter) {
  return parse_repaired(bytes, part, budget, &checked, input, nullptr, &filter);
}

}  // namespace qo::xml
