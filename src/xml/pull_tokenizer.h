#pragma once
// A pull tokenizer over one XML document held in memory. It reports markup as tokens that view
// the input (no copies), checks tag syntax, end-tag names and repeated attribute names, and
// leaves decoding, entity expansion and all resource accounting to its caller.
//
// Error positions: the offset just past the input the tokenizer had consumed when it found the
// fault, that is after the offending tag, or the end of the input for a construct left open.
// Offsets inside attribute messages ("position {}") are absolute offsets into the input.
#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xml/byte_scan.h"

namespace qo::xml {

enum class TokenKind {
  StartTag,
  EmptyTag,
  EndTag,
  Text,
  Reference,  // content: what stands between '&' and ';'
  CData,
  Comment,
  Declaration,
  ProcessingInstruction,
  DocType,
  End,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string_view content;  // tag name, text, CDATA content or reference name
};

struct RawAttribute {
  std::string_view name;
  std::string_view value;  // as written between the quotes
};

struct TokenError {
  std::string message;
  std::uint64_t position = 0;
};

class PullTokenizer {
 public:
  explicit PullTokenizer(std::string_view input);
  // tag_attributes() may view the tokenizer's own array, which a copy would not carry along.
  PullTokenizer(const PullTokenizer&) = delete;
  PullTokenizer& operator=(const PullTokenizer&) = delete;

  std::expected<Token, TokenError> next();

  // The next token, as next() reads it, into `token`; false on a fault, which error() then
  // tells. Text and ordinary tags are read here without building a result on the way, and the
  // attributes of an ordinary tag only into tag_attributes().
  bool advance(Token& token) {
    if (pos_ + 1 < input_.size()) {
      const char* at = input_.data() + pos_;
      if (at[0] == '<') {
        if (at[1] == '/') {
          if (read_plain_end_tag(token.content)) {
            token.kind = TokenKind::EndTag;
            return true;
          }
        } else if (at[1] != '?' && at[1] != '!' &&
                   (read_short_start_tag(token) || read_plain_start_tag(token))) {
          return true;
        }
      } else if (at[0] != '&') {
        const char* end = find_markup_or_reference(at, input_.data() + input_.size());
        token = Token{TokenKind::Text, std::string_view(at, static_cast<std::size_t>(end - at))};
        pos_ += token.content.size();
        return true;
      }
    }
    auto read = next();
    if (!read) {
      error_ = std::move(read.error());
      return false;
    }
    token = *read;
    return true;
  }
  const TokenError& error() const { return error_; }

  // The attributes of the last start or empty-element tag next() read, in document order.
  const std::vector<RawAttribute>& attributes() const { return attributes_; }
  // The attributes of the last start or empty-element tag, whether next() or advance() read it.
  std::span<const RawAttribute> tag_attributes() const { return tag_attributes_; }
  // False when no value of those attributes holds '<', '&' or a byte below 0x20, so none needs
  // decoding or a check of its characters beyond the input's own.
  bool attribute_values_need_a_look() const { return values_need_a_look_; }
  // The bytes of those attributes' names and values as written, summed.
  std::uint64_t attribute_bytes() const { return attribute_bytes_; }

  // Bytes consumed so far, counted from the start of the input (a byte-order mark included).
  std::size_t position() const { return pos_; }

 private:
  std::expected<Token, TokenError> read_text();
  std::expected<Token, TokenError> read_reference();
  std::expected<Token, TokenError> read_question_mark_markup();
  std::expected<Token, TokenError> read_bang_markup();
  std::expected<Token, TokenError> read_doctype();
  std::expected<Token, TokenError> read_end_tag();
  std::expected<Token, TokenError> read_start_tag();
  bool read_short_start_tag(Token& token);
  bool read_plain_start_tag(Token& token);
  bool read_plain_end_tag(std::string_view& name);
  std::expected<void, TokenError> read_attributes(std::size_t from, std::size_t to,
                                                  std::size_t tag_end);
  std::expected<void, TokenError> check_declaration(std::string_view content) const;
  std::expected<void, TokenError> check_duplicate(std::string_view key, std::size_t key_offset,
                                                  std::size_t tag_end);

  TokenError error(std::string message, std::size_t position) const;

  // The ordinary path reads tags of up to this many attributes (a root element declares a few
  // dozen namespaces) into a fixed array, so a tag costs no bounds of a vector to keep.
  static constexpr std::size_t kPlainTagAttributes = 64;

  std::string_view input_;
  std::size_t pos_ = 0;
  std::vector<std::string_view> open_names_;
  bool open_name_with_gt_ = false;  // an element the careful path read has '>' in its name
  std::vector<RawAttribute> attributes_;
  std::array<RawAttribute, kPlainTagAttributes> plain_attributes_;
  std::span<const RawAttribute> tag_attributes_;
  std::vector<std::size_t> attribute_offsets_;
  std::unordered_map<std::string_view, std::size_t> attribute_index_;  // for long tags only
  bool values_need_a_look_ = false;
  std::uint64_t attribute_bytes_ = 0;
  TokenError error_;
};

}  // namespace qo::xml
