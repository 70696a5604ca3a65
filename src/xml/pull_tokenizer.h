#pragma once
// A pull tokenizer over one XML document held in memory. It reports markup as tokens that view
// the input (no copies), checks tag syntax, end-tag names and repeated attribute names, and
// leaves decoding, entity expansion and all resource accounting to its caller.
//
// Error positions: the offset just past the input the tokenizer had consumed when it found the
// fault, that is after the offending tag, or the end of the input for a construct left open.
// Offsets inside attribute messages ("position {}") are absolute offsets into the input.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

  std::expected<Token, TokenError> next();

  // The attributes of the last start or empty-element tag, in document order.
  const std::vector<RawAttribute>& attributes() const { return attributes_; }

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
  std::expected<void, TokenError> read_attributes(std::size_t from, std::size_t to,
                                                  std::size_t tag_end);
  std::expected<void, TokenError> check_declaration(std::string_view content) const;
  std::expected<void, TokenError> check_duplicate(std::string_view key, std::size_t key_offset,
                                                  std::size_t tag_end);

  TokenError error(std::string message, std::size_t position) const;

  std::string_view input_;
  std::size_t pos_ = 0;
  std::vector<std::string_view> open_names_;
  std::vector<RawAttribute> attributes_;
  std::vector<std::size_t> attribute_offsets_;
  std::unordered_map<std::string_view, std::size_t> attribute_index_;  // for long tags only
};

}  // namespace qo::xml
