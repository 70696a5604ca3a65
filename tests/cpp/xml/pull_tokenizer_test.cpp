#include "xml/pull_tokenizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qo::xml {
namespace {

// What the tokenizer read of one start or empty-element tag.
struct ReadTag {
  TokenKind kind = TokenKind::End;  // End for a refused tag
  std::string name;                 // or the fault's message
  std::string attributes;  // key=value, separated by '|'
  bool needs_a_look = false;
  std::uint64_t attribute_bytes = 0;
  std::size_t position = 0;
  bool operator==(const ReadTag&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ReadTag& tag) {
  if (tag.kind == TokenKind::End) return out << "refused at " << tag.position << ": " << tag.name;
  return out << (tag.kind == TokenKind::EmptyTag ? "empty " : "start ") << tag.name << " ["
             << tag.attributes << "] look=" << tag.needs_a_look << " bytes=" << tag.attribute_bytes
             << " at " << tag.position;
}

std::string joined(std::span<const RawAttribute> attributes) {
  std::string text;
  for (const RawAttribute& attribute : attributes) {
    if (!text.empty()) text += '|';
    text += std::string(attribute.name) + "=" + std::string(attribute.value);
  }
  return text;
}

// The first token of `input`, read by advance(), as a tag, or the fault found there.
ReadTag read_first_tag(std::string_view input) {
  PullTokenizer tokenizer(input);
  Token token;
  if (!tokenizer.advance(token)) {
    const TokenError& fault = tokenizer.error();
    return ReadTag{TokenKind::End, fault.message, "", false, 0, fault.position};
  }
  if (token.kind != TokenKind::StartTag && token.kind != TokenKind::EmptyTag) {
    return ReadTag{TokenKind::End, "not a tag", "", false, 0, tokenizer.position()};
  }
  return ReadTag{token.kind,
                 std::string(token.content),
                 joined(tokenizer.tag_attributes()),
                 tokenizer.attribute_values_need_a_look(),
                 tokenizer.attribute_bytes(),
                 tokenizer.position()};
}

// Text after a tag, so that every way of reading tags has the bytes it looks at in the input.
const std::string kRoom(80, 'x');

// Each tag is read alone, where no bytes follow it, and with text after it: both must give the
// same tag.
void expect_tag(const std::string& tag, const ReadTag& expected) {
  EXPECT_EQ(read_first_tag(tag), expected) << tag;
  EXPECT_EQ(read_first_tag(tag + kRoom), expected) << tag;
}

TEST(PullTokenizer, ReadsStartTags) {
  const TokenKind start = TokenKind::StartTag;
  const TokenKind empty = TokenKind::EmptyTag;
  const std::string many = R"(<e a1="1" a2="2" a3="3" a4="4" a5="5" a6="6" a7="7" a8="8" a9="9"/>)";
  const struct {
    std::string tag;
    ReadTag read;
  } cases[] = {
      {"<w:p>", {start, "w:p", "", false, 0, 5}},
      {"<w:b/>", {empty, "w:b", "", false, 0, 6}},
      {R"(<w:sz w:val="22"/>)", {empty, "w:sz", "w:val=22", false, 7, 18}},
      {R"(<w:style w:type="paragraph" w:customStyle="1" w:styleId="S0">)",
       {start, "w:style", "w:type=paragraph|w:customStyle=1|w:styleId=S0", false, 40, 61}},
      {R"(<w:t xml:space="preserve">)", {start, "w:t", "xml:space=preserve", false, 17, 26}},
      {R"(<w:pStyle w:val="Title" />)", {empty, "w:pStyle", "w:val=Title", false, 10, 26}},
      {"<w:b />", {empty, "w:b", "", false, 0, 7}},
      {"<w:body >", {start, "w:body", "", false, 0, 9}},
      {R"(<w:tblStyleRowBandSize w:val="1"/>)",
       {empty, "w:tblStyleRowBandSize", "w:val=1", false, 6, 34}},
      {"<" + std::string(70, 'n') + ">", {start, std::string(70, 'n'), "", false, 0, 72}},
      {many, {empty, "e", "a1=1|a2=2|a3=3|a4=4|a5=5|a6=6|a7=7|a8=8|a9=9", false, 27, many.size()}},
      // The bytes that need a look, and candidates that do not.
      {R"(<a b="x&amp;y" c="1"/>)", {empty, "a", "b=x&amp;y|c=1", true, 10, 22}},
      {R"(<a b="1" c="x<y"/>)", {empty, "a", "b=1|c=x<y", true, 6, 18}},
      {"<a b=\"tab\there\"/>", {empty, "a", "b=tab\there", true, 9, 17}},
      {"<a b=\"1\" c=\"line\nbreak\">", {start, "a", "b=1|c=line\nbreak", true, 13, 24}},
      {R"(<a b="x y-z.w/v>u=t?s!r"/>)", {empty, "a", "b=x y-z.w/v>u=t?s!r", false, 18, 26}},
      {R"(<a b="it's"/>)", {empty, "a", "b=it's", false, 5, 13}},
      {R"(<a b=""/>)", {empty, "a", "b=", false, 1, 9}},
      // Tags the careful reading takes: other white space, apostrophes, other name bytes.
      {R"(<a b='1' c='"'/>)", {empty, "a", "b=1|c=\"", false, 4, 16}},
      {R"(<a  b="1"/>)", {empty, "a", "b=1", false, 2, 11}},
      {R"(<a b="1"  />)", {empty, "a", "b=1", false, 2, 12}},
      {R"(<a b = "1"/>)", {empty, "a", "b=1", false, 2, 12}},
      {"<a\tb=\"1\"\r\n/>", {empty, "a", "b=1", false, 2, 12}},
      {R"(<a b="1"c="2"/>)", {empty, "a", "b=1|c=2", false, 4, 15}},
      {R"(<a b-c.d="1">)", {start, "a", "b-c.d=1", false, 6, 13}},
      {R"(<a-b.c x="1">)", {start, "a-b.c", "x=1", false, 2, 13}},
      {R"(<a b="a value much too long to fit in the same window as its key"/>)",
       {empty, "a", "b=a value much too long to fit in the same window as its key", false, 59, 67}},
  };
  for (const auto& c : cases) expect_tag(c.tag, c.read);
}

// Keys and values of every size up to past two windows, alone and between others, so that each
// falls across a window's end at every place.
TEST(PullTokenizer, ReadsAttributesAcrossWindowEnds) {
  for (std::size_t key_size = 1; key_size <= 20; key_size += 3) {
    for (std::size_t value_size = 0; value_size <= 70; ++value_size) {
      const std::string key = "k" + std::string(key_size - 1, 'y');
      const std::string value(value_size, 'v');
      const std::string alone = "<e " + key + "=\"" + value + "\"/>";
      expect_tag(alone, {TokenKind::EmptyTag, "e", key + "=" + value, false,
                         key.size() + value.size(), alone.size()});
      const std::string between = "<el a=\"1\" " + key + "=\"" + value + "\" z=\"&lt;\">";
      expect_tag(between, {TokenKind::StartTag, "el", "a=1|" + key + "=" + value + "|z=&lt;", true,
                           key.size() + value.size() + 7, between.size()});
    }
  }
}

// Faults found in a tag read the same, with the same position, whatever follows the tag.
TEST(PullTokenizer, RefusesTagsAlikeWithTextAfter) {
  const std::string many_attributes = [] {
    std::string tag = "<e";
    for (int i = 0; i < 70; ++i) tag += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return tag + " a3=\"x\"/>";
  }();
  const std::string faults[] = {
      R"(<a b="1" b="2"/>)", R"(<w:r w:a="1" w:b="2" w:a="3">)", R"(<a b=1>)", R"(<a b>)",
      R"(<a ="1">)",         R"(<a b="1"/x>)",  R"(<a b="1" / >)", "< a>", "<>", many_attributes,
  };
  for (const std::string& tag : faults) {
    const ReadTag alone = read_first_tag(tag);
    EXPECT_EQ(alone.kind, TokenKind::End) << tag;
    EXPECT_EQ(read_first_tag(tag + kRoom), alone) << tag;
  }
  EXPECT_EQ(read_first_tag(R"(<a b="1" b="2"/>)" + kRoom).name,
            "position 9: duplicated attribute, previous declaration at position 3");
}

// Every attribute of a tag is read, past the count the ordinary path keeps in place.
TEST(PullTokenizer, ReadsTagsOfManyAttributes) {
  for (const int count : {63, 64, 65, 100}) {
    std::string tag = "<e";
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) {
      tag += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
      expected.push_back("a" + std::to_string(i) + "=" + std::to_string(i));
    }
    tag += ">";
    const ReadTag read = read_first_tag(tag + kRoom);
    std::string attributes;
    for (const std::string& attribute : expected) {
      attributes += (attributes.empty() ? "" : "|") + attribute;
    }
    EXPECT_NE(read.kind, TokenKind::End) << read;
    EXPECT_EQ(read.attributes, attributes) << count;
    EXPECT_EQ(read.position, tag.size()) << count;
  }
}

}  // namespace
}  // namespace qo::xml
