/*
 * Exercises the writer's text-level markup helpers on short literals: the tag scan, value
 * unescaping, namespace bindings, text edits and element lookup by child position. Tags, attribute
 * values and element spans are byte offsets into the scanned text, so that text has to be kept
 * beside the result, and expected positions shift when a literal changes. Text that cannot be read
 * gives an empty optional, whereas overlapping edits throw.
 */
#include "package/writer/markup_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/internal_fault.h"
#include "package/writer/element_path.h"
#include "package/writer/namespace_scopes.h"
#include "package/writer/text_edits.h"

namespace qo::writer {
namespace {

// Each tag as "name", "/name" (end) or "name/" (self-closing), with its attributes as
// "name=value" after a space.
std::string describe(std::string_view text) {
  // A failed scan must stay distinguishable from text without tags, which gives an empty string.
  const auto tags = scan_markup_tags(text);
  if (!tags) return "<fails>";
  std::string out;
  for (const auto& tag : *tags) {
    if (!out.empty()) out += " | ";
    out += tag.is_end ? "/" : "";
    out += tag.name;
    out += tag.is_self_closing ? "/" : "";
    for (const auto& attribute : tag.attributes) {
      out += " ";
      out += attribute.name;
      out += "=";
      out += attribute_value(text, attribute);
    }
  }
  return out;
}

// One unfinished construct fails the whole scan. A slash closes a tag only if nothing but
// whitespace stands between it and the bracket: "<w:p\t/ >" is self-closing, while "<a b='1' /
// c='2'>" stays an open tag that keeps b and drops c.
TEST(MarkupScan, Tags) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"<w:p/>", "w:p/"},
      {"<w:p />", "w:p/"},
      {"<w:p\t/ >", "w:p/"},
      {"<w:p>", "w:p"},
      {"<w:p a=\"1\"></w:p>", "w:p a=1 | /w:p"},
      {R"(<a x="1>2" y='say "hi"' z="it's">)", R"(a x=1>2 y=say "hi" z=it's)"},
      {"<a x = 'v'/>", "a/ x=v"},
      {"<?xml version=\"1.0\"?><!DOCTYPE d><!-- <b> --><![CDATA[<c>]]><d/>", "d/"},
      {"<!-->x", ""},
      {"no markup at all", ""},
      {"<a b='1' / c='2'>", "a b=1"},
      {"<a/b>", "a"},
      {"<!-- unterminated", "<fails>"},
      {"<![CDATA[ unterminated", "<fails>"},
      {"<? unterminated", "<fails>"},
      {"<a b='1'", "<fails>"},
      {"<a b>", "<fails>"},
      {"<a b=1>", "<fails>"},
      {"<a b='1'  c>", "<fails>"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(c.text), c.expected) << c.text;
}

TEST(MarkupScan, SpansAndOffsets) {
  const std::string text = "ab<x k=\"v\"/>cd";
  const auto tags = scan_markup_tags(text);
  ASSERT_TRUE(tags && tags->size() == 1);
  EXPECT_EQ((*tags)[0].start, 2u);
  // The end is one past the bracket: 14 bytes less the two of "cd" gives 12. The value's offsets
  // leave out its quotes.
  EXPECT_EQ((*tags)[0].end, text.size() - 2);
  EXPECT_EQ((*tags)[0].attributes[0].value_start, 8u);
  EXPECT_EQ((*tags)[0].attributes[0].value_end, 9u);
}

TEST(MarkupScan, UnescapesValues) {
  EXPECT_EQ(unescape_markup_value("a&amp;b&#65;&#x42;&lt;"), "a&bAB<");
  EXPECT_EQ(unescape_markup_value("&#xE9;"), "é");
  // An entity XML does not predefine, a bare ampersand or a reference to character zero voids the
  // whole value.
  EXPECT_EQ(unescape_markup_value("&nbsp;"), std::nullopt);
  EXPECT_EQ(unescape_markup_value("a & b"), std::nullopt);
  EXPECT_EQ(unescape_markup_value("&#0;"), std::nullopt);
}

TEST(NamespaceScopes, BindingsFollowTheWalk) {
  const std::string text =
      R"(<r xmlns:a=" one " xmlns:b="two"><c xmlns:a="three" xmlns:a="four"><d/></c><e/></r>)";
  const auto tags = scan_markup_tags(text);
  ASSERT_TRUE(tags);
  NamespaceScopes scopes(text);
  std::vector<std::string> seen;
  for (const auto& tag : *tags) {
    // A tag's own declarations must be in force before its bindings are read; after() ends them
    // once the element closes, so e sees "one" again although c rebound the prefix.
    scopes.before(tag);
    if (!tag.is_end) {
      seen.push_back(std::string(tag.name) + ":" + std::string(scopes.binding("a").value_or("-")) + "," +
                     std::string(scopes.binding("b").value_or("-")));
    }
    scopes.after(tag);
  }
  // Values are trimmed, and of two declarations of a prefix in one tag the first is in force. The
  // collected list below still holds both.
  EXPECT_EQ(seen, (std::vector<std::string>{"r:one,two", "c:three,two", "d:three,two", "e:one,two"}));
  EXPECT_FALSE(scopes.is_declared("a"));
  const auto declarations = collect_xmlns_declarations((*tags)[1].attributes, text);
  ASSERT_EQ(declarations.size(), 2u);
  EXPECT_EQ(declarations[1].namespace_name, "four");
}

// Edits may be listed in any order. With equal starts the later one in the list comes out first,
// hence "YX". Ranges may touch, but 1 to 4 and 3 to 5 share byte 3 and throw.
TEST(TextEdits, AppliesInOrderOfStart) {
  EXPECT_EQ(apply_text_edits("ab", {{1, 1, "X"}, {1, 1, "Y"}}), "aYXb");
  EXPECT_EQ(apply_text_edits("ab", {{0, 0, "<"}, {2, 2, ">"}}), "<ab>");
  EXPECT_EQ(apply_text_edits("abcdef", {{4, 5, "E"}, {0, 2, ""}, {2, 2, "+"}}), "+cdEf");
  EXPECT_EQ(apply_text_edits("abc", {}), "abc");
  EXPECT_THROW(apply_text_edits("abcdef", {{1, 4, "x"}, {3, 5, "y"}}), InternalFault);
}

TEST(ElementPath, FindsElementsByChildPosition) {
  const std::string text = "<?xml?><!-- c --><root><a/><b>t<!-- </b> --></b></root>";
  struct Case {
    std::vector<std::uint32_t> path;
    std::optional<std::string> expected;
  };
  // Positions count child elements from zero, and the empty path is the root, at byte 17 after the
  // declaration and comment. Text and comments are not counted, so b has no child 0.
  const std::vector<Case> cases = {
      {{}, text.substr(17)},
      {{0}, "<a/>"},
      {{1}, "<b>t<!-- </b> --></b>"},
      {{2}, std::nullopt},
      {{0, 0}, std::nullopt},
      {{1, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto span = element_span_by_path(text, c.path);
    const auto found = span ? std::optional(text.substr(span->start, span->end - span->start)) : std::nullopt;
    EXPECT_EQ(found, c.expected) << c.path.size();
  }
  EXPECT_EQ(element_span_by_path("</x><a/>", {}), std::nullopt);
  EXPECT_EQ(element_span_by_path("text only", {}), std::nullopt);
  // End tags are not matched by name.
  EXPECT_EQ(element_span_by_path("<a><b></a>", std::vector<std::uint32_t>{0}), (ByteSpan{3, 10}));
  // The quoted bracket does not end b, and the unterminated comment behind it does not matter, as
  // b is complete at byte 13.
  EXPECT_EQ(element_span_by_path("<a><b x='>'/><!-- ", std::vector<std::uint32_t>{0}), (ByteSpan{3, 13}));
  EXPECT_EQ(element_span_by_path("<a><b>", std::vector<std::uint32_t>{0}), std::nullopt);
}

TEST(ElementPath, TokenKinds) {
  const std::string text = "<a><b/><c / ></c><!x><?p?>";
  std::vector<XmlToken::Kind> kinds;
  for (auto token = next_xml_token(text, 0); token; token = next_xml_token(text, token->end)) {
    kinds.push_back(token->kind);
  }
  using K = XmlToken::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::Start, K::Empty, K::Empty, K::End, K::Other, K::Other}));
  // The open quote takes in the bracket, so no token is ever completed.
  EXPECT_EQ(next_xml_token("<a x='>", 0), std::nullopt);
}

}  // namespace
}  // namespace qo::writer
