/*
 * Pins down how markup becomes a tree: what is accepted, which error with which position is given
 * otherwise, and what each parse charges to its budget. Two levels are exercised. The part level
 * repairs stray ampersands and refuses unsafe references, while the tree level takes the input as
 * it stands and so exposes the tokenizer's own messages. An XmlBudget is passed by reference and
 * keeps its counts between parses, so a test that compares charges needs a fresh one for each
 * parse. The last tests compare lasting input, which the tree may point into, with transient
 * input, from which it copies.
 */
#include "xml/xml_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/xml_names.h"
#include "xml_test_support.h"

namespace qo::xml {
namespace {

using testing::parse_part;
using testing::parse_tree;

// Reduces an element to its decoded character data, for tests that do not care how it is divided
// into nodes.
std::string only_text(const XmlElement& element) {
  std::string out;
  element.append_all_text(out);
  return out;
}

TEST(XmlReader, RefusesDtdAndUnknownEntities) {
  // The part name given to parse_part appears in the message, which is why it is passed here. The
  // references in these rows are well formed, so they are not repaired as stray ampersands; they
  // fail because the name is not predefined or the number is a character XML does not allow, as
  // with 1 and FFFE.
  const struct {
    const char* input;
    const char* message;
  } cases[] = {
      {R"(<?xml version="1.0"?><!DOCTYPE x><w:document/>)",
       "unsafe XML in word/document.xml: DTD/entity declarations are forbidden"},
      {"<!DOCTYPE x [<!ENTITY e 'boom'>]><w:t>&e;</w:t>",
       "unsafe XML in word/document.xml: DTD/entity declarations are forbidden"},
      {"<w:t>a&nbsp;b</w:t>",
       "unsafe XML in word/document.xml: non-predefined or illegal entity reference"},
      {"<w:t>&#1;</w:t>",
       "unsafe XML in word/document.xml: non-predefined or illegal entity reference"},
      {"<w:t>AT&T; x</w:t>",  // a well-formed name is kept, then refused
       "unsafe XML in word/document.xml: non-predefined or illegal entity reference"},
      {"<w:t>&#xFFFE;</w:t>",
       "unsafe XML in word/document.xml: non-predefined or illegal entity reference"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_part(c.input, "word/document.xml").error(), c.message) << c.input;
  }
}

TEST(XmlReader, StrayAmpersandsAreRepaired) {
  // An ampersand that does not begin something shaped like a reference is taken literally: no
  // digits after the hash, or a name starting with a digit, leaves the characters in the text
  // unchanged. The last two rows guard the other side, that real references are still decoded and
  // not escaped a second time.
  const struct {
    const char* input;
    const char* text;
  } cases[] = {
      {"<w:t>A & B</w:t>", "A & B"},
      {"<w:t>&</w:t>", "&"},
      {"<w:t>a&#;b</w:t>", "a&#;b"},
      {"<w:t>a&#x;b</w:t>", "a&#x;b"},
      {"<w:t>a&1b;</w:t>", "a&1b;"},
      {"<w:t>&amp;&lt;&gt;&apos;&quot;</w:t>", "&<>'\""},
      {"<w:t>&#65;&#x42;&#9;</w:t>", "AB\t"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_part(c.input);
    ASSERT_TRUE(parsed.result) << c.input << ": " << parsed.error();
    EXPECT_EQ(only_text(parsed.root()), c.text) << c.input;
  }
}

TEST(XmlReader, HexReferenceNeedsLowerCaseX) {
  EXPECT_EQ(only_text(parse_part("<a>&#x41;&#65;</a>").root()), "AA");
  // With a capital X this is neither repaired into text nor refused as unsafe; it fails as
  // malformed, so the error kind is checked and not just the failure.
  const auto upper = parse_part("<a>&#X41;</a>");
  ASSERT_FALSE(upper.result);
  EXPECT_EQ(upper.result.error().kind, XmlErrorKind::MalformedXml);
}

TEST(XmlReader, MultipleRootsFailAfterSecondRootIsCharged) {
  // Byte 8 is the end of the second empty tag, 4 + 4.
  EXPECT_EQ(parse_part("<a/><b/>").error(), "malformed XML in t.xml at byte 8: multiple root elements");
  XmlLimits limits;
  XmlBudget budget(limits);
  const auto result = parse_part_xml("<a/><b>xyz</b>", "t.xml", budget);
  ASSERT_FALSE(result);
  // The second root is read through to its end tag before the error is raised: 4 bytes for the
  // first root, then 3 + 3 + 4 make 14. Its name and text have been charged by then.
  EXPECT_EQ(result.error().position, 14u);
  EXPECT_EQ(budget.xmlTextBytes, 5u);  // a, b, xyz
}

TEST(XmlReader, AttributeValuesAreNormalised) {
  // Raw white space in a value becomes a space, and a carriage return with its line feed becomes
  // one space, not two. The same characters written as references survive, so b keeps its line
  // feed while c loses it. That order, normalising before decoding, is what e depends on.
  const auto parsed = parse_part("<a b=\"1&#10;2\" c=\"1\n2\" d=\"x\r\ny\tz\" e=\"&#13;&lt;&#9;\" "
                                 "f='&apos;&quot;&gt;' g=\"a>b\"/>");
  ASSERT_TRUE(parsed.result) << parsed.error();
  const XmlElement& a = parsed.root();
  EXPECT_EQ(a.attr(std::nullopt, "b"), "1\n2");
  EXPECT_EQ(a.attr(std::nullopt, "c"), "1 2");
  EXPECT_EQ(a.attr(std::nullopt, "d"), "x y z");
  EXPECT_EQ(a.attr(std::nullopt, "e"), "\r<\t");  // references are not normalised again
  EXPECT_EQ(a.attr(std::nullopt, "f"), "'\">");
  EXPECT_EQ(a.attr(std::nullopt, "g"), "a>b");
  ASSERT_EQ(a.attributes.size(), 6u);
  EXPECT_EQ(a.attributes[3].name, "e");  // document order
}

// Tags written in every legal way read to the same element, and charge the same text bytes,
// however the tokenizer gets through them.
TEST(XmlReader, TagsOfEveryLegalShapeReadAlike) {
  // Builds the same 17 attributes twice, with single quotes as input and with double quotes as the
  // writer gives them back, so the long tag can go through the same comparison as the short ones.
  std::string many = "<a";
  std::string many_written = "<a";
  for (int i = 0; i < 17; ++i) {
    many += " k" + std::to_string(i) + "='" + std::to_string(i) + "'";
    many_written += " k" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  }
  // Names that differ only in the middle, and more distinct names than a first name table holds.
  std::string names = "<r><abcdefgh1ijklmnop/><abcdefgh2ijklmnop/><a/><ab/>";
  for (int i = 0; i < 300; ++i) names += "<n" + std::to_string(i) + "/>";
  names += "</r>";
  // The written column is the normal form: double quotes, one space between attributes and empty
  // elements closed in one tag. In the rows about sixteen bytes, key, equals sign, quote, twelve
  // digits and closing quote make exactly 16, and a thirteenth digit moves the closing quote to
  // the 17th byte. Likewise a key of 13 letters lets its value start on the 16th byte, and one of
  // 14 letters pushes it past.
  const struct {
    std::string input;
    std::string written;
  } cases[] = {
      {"<a b=\"1\" c='2'/>", "<a b=\"1\" c=\"2\"/>"},
      {"<a\tb = '1'\r\nc=\"2\"  ></a >", "<a b=\"1\" c=\"2\"/>"},
      {"<a b=\"1\"c=\"2\"></a>", "<a b=\"1\" c=\"2\"/>"},
      {"<a b='x>\"y'/>", "<a b=\"x&gt;&quot;y\"/>"},
      {"<a/b x/y='1'></a/b>", "<a/b x/y=\"1\"/>"},
      {"<p:a b:c='1'><d/></p:a>", "<p:a b:c=\"1\"><d/></p:a>"},
      {many + "/>", many_written + "/>"},
      {names, names},
      // Attributes whose closing quote lies just inside and just past the sixteen bytes from their
      // key, keys too long for a value to start inside them, and values that need decoding.
      {"<r><e k=\"0123456789ab\"/><e k=\"0123456789abc\"/></r>",
       "<r><e k=\"0123456789ab\"/><e k=\"0123456789abc\"/></r>"},
      {"<r><e abcdefghijklm=\"1\"/><e abcdefghijklmn='2'/></r>",
       "<r><e abcdefghijklm=\"1\"/><e abcdefghijklmn=\"2\"/></r>"},
      {"<r><e k='a\"b' l=\"c'd\" m=\"a&amp;b&lt;\"/></r>",
       "<r><e k=\"a&quot;b\" l=\"c'd\" m=\"a&amp;b&lt;\"/></r>"},
      {"<r><e k =\"1\" l= '2'\tm\n=\n\"3\"/></r>", "<r><e k=\"1\" l=\"2\" m=\"3\"/></r>"},
      // Names and keys holding bytes that a scan for their end looks at twice.
      {"<r-1.x><e.f-g a-b.c='1' d?e=\"2\" f<g='3' h!#$%()*+,i='4'/></r-1.x>",
       "<r-1.x><e.f-g a-b.c=\"1\" d?e=\"2\" f<g=\"3\" h!#$%()*+,i=\"4\"/></r-1.x>"},
  };
  for (const auto& c : cases) {
    XmlLimits limits;
    XmlBudget budget(limits);
    const auto parsed = parse_part_xml(c.input, "t.xml", budget);
    ASSERT_TRUE(parsed) << c.input << ": " << parsed.error().message();
    const XmlElement& root = *parsed->root();
    EXPECT_EQ(root.to_xml_string(), c.written) << c.input;
    // Works out the expected charge from the finished tree: each element name once, though the end
    // tag repeats it, plus attribute names and decoded values. Character data is left out because
    // none of these inputs has any; a row with text would need it added here. The order of the
    // walk does not matter, since only the sum is used.
    std::uint64_t text_bytes = 0;
    std::vector<const XmlElement*> pending{&root};
    while (!pending.empty()) {
      const XmlElement* element = pending.back();
      pending.pop_back();
      text_bytes += element->name.size();
      for (const XmlAttribute& attribute : element->attributes) {
        text_bytes += attribute.name.size() + attribute.value.size();
      }
      for (const XmlNode& child : element->children) {
        if (child.as_element()) pending.push_back(child.as_element());
      }
    }
    EXPECT_EQ(budget.xmlTextBytes, text_bytes) << c.input;
    // Without a colon, find gives the largest size value, and adding one wraps it to 0, so the
    // whole name is expected as the local part.
    EXPECT_EQ(root.name.local_part(), root.name.view().substr(root.name.find(':') + 1)) << c.input;
  }
}

TEST(XmlReader, ChildrenTextMergingAndCData) {
  // References are decoded and joined with the text around them, but a CDATA section ends the run
  // and stays a node of its own, with its content untouched. That makes six children: a&b, the
  // section, c, the element, one space and the empty section, which is kept although it holds
  // nothing.
  const auto parsed = parse_part("<r>a&amp;b<![CDATA[<x>&amp;]]>c<e/> <![CDATA[]]></r>");
  ASSERT_TRUE(parsed.result) << parsed.error();
  const auto& children = parsed.root().children;
  ASSERT_EQ(children.size(), 6u);
  EXPECT_TRUE(children[0].is_text());
  EXPECT_EQ(children[0].text(), "a&b");
  EXPECT_TRUE(children[1].is_cdata());
  EXPECT_EQ(children[1].text(), "<x>&amp;");
  EXPECT_EQ(children[2].text(), "c");
  EXPECT_TRUE(children[3].is_element());
  EXPECT_EQ(children[4].text(), " ");  // white space inside elements is kept
  EXPECT_TRUE(children[5].is_cdata());
}

TEST(XmlReader, ProloguesAndTrailers) {
  // Input without any root is a success with an empty result, not an error. Outside the root only
  // white space may stand, and it is judged after decoding, so a reference to a no-break space
  // passes while one to the letter A does not. Positions are taken after the offending piece: the
  // CDATA row fails at 4 + 13 = 17.
  const struct {
    const char* input;
    const char* outcome;  // "" for an empty result, "root" for a root, else the error
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><!-- only a comment -->", ""},
      {"", ""},
      {" \r\n\t", ""},
      {"\xEF\xBB\xBF<a/>", "root"},
      {"<?xml version=\"1.1\"?>\n<a/>\n<!-- c --> <?pi x?>\n", "root"},
      {"<a/>x", "malformed XML in t.xml at byte 5: text outside the root element"},
      {"x<a/>", "malformed XML in t.xml at byte 1: text outside the root element"},
      {"<a/><![CDATA[x]]>", "malformed XML in t.xml at byte 17: text outside the root element"},
      {"<a/><![CDATA[ ]]>", "root"},
      {"<a/>&#65;", "malformed XML in t.xml at byte 9: text outside the root element"},
      {"<a/>&#160;", "root"},  // a no-break space is White_Space
      {"<a/>\xE2\x80\x83", "root"},  // an em space is White_Space
      {"<a>", "malformed XML in t.xml at byte 3: unclosed element"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_part(c.input);
    const std::string outcome = c.outcome;
    if (outcome.empty()) {
      ASSERT_TRUE(parsed.result) << c.input << ": " << parsed.error();
      EXPECT_TRUE(parsed.result->empty()) << c.input;
    } else if (outcome == "root") {
      ASSERT_TRUE(parsed.result) << c.input << ": " << parsed.error();
      EXPECT_EQ(parsed.result->size(), 1u) << c.input;
    } else {
      EXPECT_EQ(parsed.error(), outcome) << c.input;
    }
  }
}

TEST(XmlReader, Utf16PartFailsAsMalformed) {
  // The explicit length is needed because the text holds zero bytes; without it the string would
  // end at the first one, after three characters.
  const std::string utf16("\xFF\xFE<\0a\0/\0>\0", 10);
  const auto parsed = parse_part(utf16);
  ASSERT_FALSE(parsed.result);
  EXPECT_EQ(parsed.result.error().kind, XmlErrorKind::MalformedXml);
}

TEST(XmlReader, InvalidUtf8IsReportedWithItsIndex) {
  // Each message carries two numbers. The byte position is where the piece being read ends, and
  // the index counts from the start of the text, value or name that was decoded. In the attribute
  // row the whole 12-byte tag has been consumed, yet the index is 0. In the last row a forbidden
  // control character stands just before the bad byte, and the encoding error is still the one
  // reported: index 2 + 1 + 16 + 1 = 20, position 3 + 21 = 24.
  const struct {
    std::string input;
    const char* message;
  } cases[] = {
      {"<a>\xFF</a>",
       "malformed XML in t.xml at byte 4: cannot decode input using UTF-8: invalid utf-8 "
       "sequence of 1 bytes from index 0"},
      {"<a>xy\xE2\x82</a>",
       "malformed XML in t.xml at byte 7: cannot decode input using UTF-8: incomplete utf-8 "
       "byte sequence from index 2"},
      {"<a>\xE2\x82x</a>",
       "malformed XML in t.xml at byte 6: cannot decode input using UTF-8: invalid utf-8 "
       "sequence of 2 bytes from index 0"},
      {"<a b=\"\xED\xA0\x80\"/>",
       "malformed XML in t.xml at byte 12: cannot decode input using UTF-8: invalid utf-8 "
       "sequence of 1 bytes from index 0"},
      {"<\xC0\xAF/>",
       "malformed XML in t.xml at byte 5: cannot decode input using UTF-8: invalid utf-8 "
       "sequence of 1 bytes from index 0"},
      {"<a>\xC3\xA9 0123456789abcdef\x01\xFF</a>",
       "malformed XML in t.xml at byte 24: cannot decode input using UTF-8: invalid utf-8 "
       "sequence of 1 bytes from index 20"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_part(c.input).error(), c.message) << c.input;
}

// Characters XML 1.0 does not allow are refused wherever they stand: raw ones as malformed input,
// references to them as unsafe ones, in attribute values as in text. Words of eight bytes are
// skipped whole, so the cases place the character before, inside and after such words.
TEST(XmlReader, CharactersXmlDoesNotAllowAreRefused) {
  // Positions again fall after the piece that holds the character: in the second row 3 bytes of
  // tag and 26 of text give 29. That row also has the delete character in front of the refused
  // one, which shows that it passes. The two reference rows have no position, because they are
  // refused as unsafe.
  const struct {
    std::string input;
    const char* message;
  } cases[] = {
      {"<a>\x1B</a>", "malformed XML in t.xml at byte 4: character U+001B is not allowed in XML"},
      {"<a>tab\tline\nfeed 0123456789\x7F\x01</a>",
       "malformed XML in t.xml at byte 29: character U+0001 is not allowed in XML"},
      {"<a b=\"0123456789abcdef\x08\"/>",
       "malformed XML in t.xml at byte 26: character U+0008 is not allowed in XML"},
      {"<a>\xEF\xBF\xBD \xEF\xBF\xBF</a>",
       "malformed XML in t.xml at byte 10: character U+FFFF is not allowed in XML"},
      {"<a><![CDATA[\xEF\xBF\xBE]]></a>",
       "malformed XML in t.xml at byte 18: character U+FFFE is not allowed in XML"},
      {"<a\x0C/>", "malformed XML in t.xml at byte 5: character U+000C is not allowed in XML"},
      {"<a>\xC3\xA9 0123456789abcdef\x01</a>",
       "malformed XML in t.xml at byte 23: character U+0001 is not allowed in XML"},
      {"<a b=\"&#x1B;\"/>", "unsafe XML in t.xml: non-predefined or illegal entity reference"},
      {"<a b=\"&#65535;\"/>", "unsafe XML in t.xml: non-predefined or illegal entity reference"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_part(c.input).error(), c.message) << c.input;
  // The counterpart to the table: delete, U+0085, U+FFFD and the three white space controls are
  // allowed, both raw and, for tab and line feed, as references.
  const auto allowed = parse_part("<a b=\"&#9;\x7F\">\t\r\n\xC2\x85\xEF\xBF\xBD&#10;</a>");
  EXPECT_TRUE(allowed.result) << allowed.error();
}

TEST(XmlReader, TokenizerMessages) {
  // Uses parse_tree so that faults reach the tokenizer unaltered; a reference without digits is an
  // error here, while parse_part keeps it as text. Offsets inside these messages have two origins.
  // Attribute faults count the opening bracket as 0, so in the duplicate row the names stand at 3
  // and 9. Reference faults count from the start of the value, so a five-byte reference is
  // reported as 0..5, with the end exclusive.
  const struct {
    const char* input;
    const char* message;
  } cases[] = {
      {"<a", "syntax error: tag not closed: `>` not found before end of input"},
      {"<a><", "syntax error: tag not closed: `>` not found before end of input"},
      {"<a></a", "syntax error: tag not closed: `>` not found before end of input"},
      {"<a b=\"1", "syntax error: attribute value not closed: `\"` not found before end of input"},
      {"<a b='1", "syntax error: attribute value not closed: `'` not found before end of input"},
      {"<?pi x",
       "syntax error: processing instruction not closed: `?>` not found before end of input"},
      {"<?xml version=\"1.0\"",
       "syntax error: XML declaration not closed: `?>` not found before end of input"},
      {"<a><!-- x", "syntax error: comment not closed: `-->` not found before end of input"},
      {"<!DOCTYPE x", "syntax error: DOCTYPE not closed: `>` not found before end of input"},
      {"<a><![CDATA[x", "syntax error: CDATA not closed: `]]>` not found before end of input"},
      {"<a><!x></a>", "syntax error: unknown or missed symbol in markup"},
      {"<?xml?><a/>", "ill-formed document: an XML declaration does not contain `version` attribute"},
      {"<?xml encoding=\"UTF-8\"?><a/>",
       "ill-formed document: an XML declaration must start with `version` attribute, but in "
       "starts with `encoding`"},
      {"<?xml version=\"2.0\"?><a/>",
       "ill-formed document: unknown XML version: either 1.0 or 1.1 is expected"},
      {"<!DOCTYPE><a/>",
       "ill-formed document: `<!DOCTYPE>` declaration does not contain a name of a document type"},
      {"<a/></b>", "ill-formed document: close tag `</b>` does not match any open tag"},
      {"<a></b>", "ill-formed document: expected `</a>`, but `</b>` was found"},
      // A quoted '>' belongs to a start tag's name but ends an end tag.
      {"<a\"x>\"></a\"x>\">", "ill-formed document: expected `</a\"x>\">`, but `</a\"x>` was found"},
      {"<abcd\"x>\"yz></abcd\"x>\"yz>",
       "ill-formed document: expected `</abcd\"x>\"yz>`, but `</abcd\"x>` was found"},
      {"<a>x&amp</a>",
       "ill-formed document: entity or character reference not closed: `;` not found before end "
       "of input"},
      {"<a b/>", "position 4: attribute key must be directly followed by `=` or space"},
      {"<a b c='1'/>", "position 4: attribute key must be directly followed by `=` or space"},
      {"<a b=/>", "position 5: `=` must be followed by an attribute value"},
      {"<a b=1/>", "position 5: attribute value must be enclosed in `\"` or `'`"},
      {"<a b='1' b='2'/>", "position 9: duplicated attribute, previous declaration at position 3"},
      {"<a b='&foo;'/>", "at 0..5: unrecognized entity `foo`"},
      {"<a b='x&y'/>", "Error while escaping character at range 1..3: Cannot find ';' after '&'"},
      {"<a>&#xZZ;</a>", "invalid character reference: not a number"},
      {"<a>&#;</a>", "invalid character reference: no digits"},
      {"<a>&#0;</a>", "invalid character reference: null character"},
      {"<a>&#xD800;</a>", "invalid character reference: surrogate"},
      {"<a>&#x110000;</a>", "invalid character reference: beyond U+10FFFF"},
      {"<a b='&#99999999999999999999;'/>", "invalid character reference: beyond U+10FFFF"},
      {"<a b='&#0;'/>", "invalid character reference: null character"},
      {"<a b=\"<\"/>", "unescaped '<' in attribute value"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_tree(c.input);
    ASSERT_FALSE(parsed.result) << c.input;
    EXPECT_EQ(parsed.result.error().kind, XmlErrorKind::MalformedXml) << c.input;
    EXPECT_EQ(parsed.result.error().text, c.message) << c.input;
  }
}

// A '/' that would end an empty-element tag but for the white space after it is refused at its
// byte, not read as the last byte of the element's name.
TEST(XmlReader, StraySlashInATagNameIsRefusedWhereItStands) {
  // The position is the offset of the slash itself, not the end of the tag as for other tag
  // errors: in the second row three bytes of the outer tag, the bracket and the b put it at 5. A
  // slash with further name characters after it is legal, as the a/b row of
  // TagsOfEveryLegalShapeReadAlike shows.
  const struct {
    const char* input;
    std::uint64_t position;
  } cases[] = {
      {"<w:p/ ></w:p>", 4},
      {"<a><b/ ></b></a>", 5},
      {"<a//>", 2},
      {"<w:p/ w:a=\"1\"></w:p>", 4},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_tree(c.input);
    ASSERT_FALSE(parsed.result) << c.input;
    EXPECT_EQ(parsed.result.error().kind, XmlErrorKind::MalformedXml) << c.input;
    EXPECT_EQ(parsed.result.error().text, "syntax error: unknown or missed symbol in markup") << c.input;
    EXPECT_EQ(parsed.result.error().position, c.position) << c.input;
  }
}

// A repeated name is found however many attributes the tag has and wherever the two stand;
// "ab" and "cb" have the same length and last byte.
TEST(XmlReader, RepeatedAttributeNamesInTagsOfEveryLength) {
  for (const int count : {1, 15, 16, 40, 63, 64, 70}) {
    std::string tag = "<a cb='1'";
    // Starts at 1 because cb is already there, so the tag has count attributes before the last one
    // is appended.
    for (int i = 1; i < count; ++i) tag += " k" + std::to_string(i) + "='v'";
    // The near miss must be accepted, otherwise a check that compares only length and last byte
    // would pass this test.
    const std::string plain = tag + " ab='2'/>";
    EXPECT_TRUE(parse_tree(plain).result) << count;
    const std::string repeated = tag + " cb='2'/>";
    const auto parsed = parse_tree(repeated);
    ASSERT_FALSE(parsed.result) << count;
    // The repeated name begins 8 bytes before the end of the tag: two for the name, one for the
    // equals sign, three for the quoted digit and two for the closing slash and bracket. The first
    // cb is at offset 3 whatever the count.
    EXPECT_EQ(parsed.result.error().text,
              "position " + std::to_string(repeated.size() - 8) +
                  ": duplicated attribute, previous declaration at position 3")
        << count;
  }
}

// Tags of one element mostly repeat their attribute names; each tag still keeps its own, however
// little they differ from the last tag's at the same place.
TEST(XmlReader, RepeatedElementsKeepTheirOwnAttributeNames) {
  // Neighbouring rows have names of equal length that differ in the last byte, in the middle, or
  // only in the case of the final letter. The third row returns to the first row's names and adds
  // one, and the fourth starts with a name that stood second before, so a name reused by its place
  // alone would be caught.
  const std::vector<std::vector<std::string>> tags = {
      {"a", "w:ab", "w:abcdef", "w:abcdXfghij", "w:lastOfSeventeen"},
      {"b", "w:cd", "w:abcdeg", "w:abcdYfghij", "w:lastOfSeventeeN"},
      {"a", "w:ab", "w:abcdef", "w:abcdXfghij", "w:lastOfSeventeen", "w:fifth"},
      {"w:ab"},
  };
  std::string input = "<r>";
  for (const auto& names : tags) {
    input += "<e";
    for (const std::string& name : names) input += " " + name + "='1'";
    input += "/>";
  }
  const auto parsed = parse_tree(input + "</r>");
  ASSERT_TRUE(parsed.result) << parsed.error();
  const auto& children = parsed.root().children;
  ASSERT_EQ(children.size(), tags.size());
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const auto& attributes = children[i].as_element()->attributes;
    ASSERT_EQ(attributes.size(), tags[i].size()) << i;
    for (std::size_t k = 0; k < attributes.size(); ++k) {
      EXPECT_EQ(attributes[k].name, tags[i][k]) << i << " " << k;
      // The split between prefix and local name is checked as well, since it could be carried over
      // wrongly even when the full name is right.
      EXPECT_EQ(attributes[k].name.local_part(), local_name(tags[i][k])) << i << " " << k;
    }
  }
}

TEST(XmlReader, ErrorPositionsFollowTheConsumedInput) {
  // These are positions of the reader, which has consumed the whole token by the time it reports.
  // The duplicate row gives 16, the length of the tag, whereas the message text for the same input
  // names offset 9.
  const struct {
    const char* input;
    std::uint64_t position;
  } cases[] = {
      {"<a", 2},                 // left open: end of input
      {"<a></b>", 7},            // after the offending end tag
      {"<a b='1' b='2'/>", 16},  // after the offending start tag
      {"<a>&#0;</a>", 7},        // after the reference
  };
  for (const auto& c : cases) {
    const auto parsed = parse_tree(c.input);
    ASSERT_FALSE(parsed.result) << c.input;
    EXPECT_EQ(parsed.result.error().position, c.position) << c.input;
  }
}

// The reported byte can lie beyond the end of what the caller passed in: the input here has 12
// bytes, the error says 16, because the ampersand grew to five bytes. It must not be used as an
// index into the original text.
TEST(XmlReader, PositionsCountTheRepairedInput) {
  // "<a>&</a><b/>" is read as "<a>&amp;</a><b/>".
  EXPECT_EQ(parse_part("<a>&</a><b/>").error(),
            "malformed XML in t.xml at byte 16: multiple root elements");
}

TEST(XmlReader, ParagraphsAreNumberedInStartTagOrder) {
  const auto parsed = parse_part(
      "<w:body><w:p><w:r><w:pict><w:p/></w:pict></w:r></w:p><w:p/><x:p/></w:body>");
  ASSERT_TRUE(parsed.result) << parsed.error();
  const XmlElement& body = parsed.root();
  const XmlElement& outer = *body.children[0].as_element();
  // Steps from the outer paragraph through the run and the picture to the paragraph nested in
  // them. It gets 1, ahead of the later sibling, because numbers are given when a start tag is met
  // and not when the paragraph is complete.
  const XmlElement& inner =
      *outer.children[0].as_element()->children[0].as_element()->children[0].as_element();
  EXPECT_EQ(outer.ordinal, 0u);
  EXPECT_EQ(inner.ordinal, 1u);
  EXPECT_EQ(body.children[1].as_element()->ordinal, 2u);
  EXPECT_EQ(body.children[2].as_element()->ordinal, std::nullopt);  // only w:p counts
  EXPECT_EQ(body.ordinal, std::nullopt);
}

TEST(XmlReader, ParagraphIdentityAttributeName) {
  const std::string w14 = "http://schemas.microsoft.com/office/word/2010/wordml";
  // The attribute is recognised by the namespace its prefix is bound to, and the nearest
  // declaration counts, whether on the paragraph or an ancestor. An undeclared w14 is still
  // accepted, but binding it to another namespace disables it. When a declared prefix and the
  // undeclared w14 both occur, the declared one is chosen. Only w:p elements get such a name; x:p
  // has none.
  const struct {
    std::string input;
    std::optional<std::string> name;
  } cases[] = {
      {"<w:p w14:paraId=\"1\"/>", "w14:paraId"},
      {"<w:p xmlns:w14=\"urn:other\" w14:paraId=\"1\"/>", std::nullopt},
      {"<r xmlns:w14=\"urn:other\"><w:p w14:paraId=\"1\"/></r>", std::nullopt},
      {"<r xmlns:x=\"" + w14 + "\"><w:p w14:paraId=\"1\" x:paraId=\"2\"/></r>", "x:paraId"},
      {"<r xmlns:x=\"" + w14 + "\"><q xmlns:x=\"urn:other\"><w:p x:paraId=\"2\"/></q></r>",
       std::nullopt},
      {"<w:p xmlns:y=\"" + w14 + "\" y:paraId=\"1\"/>", "y:paraId"},
      {"<w:p paraId=\"1\" w:paraId=\"2\"/>", std::nullopt},
      {"<x:p w14:paraId=\"1\"/>", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_part(c.input);
    ASSERT_TRUE(parsed.result) << c.input << ": " << parsed.error();
    const XmlElement* paragraph = &parsed.root();
    if (paragraph->name != "w:p" && paragraph->name != "x:p") {
      // Follows first children down to the paragraph, so every wrapping element in the table must
      // have its next level as its first child; text in front of it would make this pointer null.
      paragraph = paragraph->children[0].as_element();
      while (paragraph->name != "w:p") paragraph = paragraph->children[0].as_element();
    }
    EXPECT_EQ(paragraph->para_id_name(), c.name) << c.input;
  }
}

TEST(XmlReader, ResourceLimits) {
  // Builds depth elements, each inside the one before, so the innermost sits at exactly that depth
  // with the root counted as 1.
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
  };
  const struct {
    const char* what;
    std::string input;
    // A pointer to member lets each row name the one limit it lowers, while the others keep their
    // defaults. The limits are inclusive: reaching the value passes and one more fails. Attribute
    // bytes count names and values over the whole element, so x, 12, y and 34 make 6. Text bytes
    // also count element names, so ab, c, de and fg make 7.
    std::uint64_t XmlLimits::*limit;
    std::uint64_t value;
    const char* error;  // empty when accepted
  } cases[] = {
      {"depth 256", nested(256), &XmlLimits::xmlDepth, 256, ""},
      {"depth 257", nested(257), &XmlLimits::xmlDepth, 256, "xmlDepth"},
      {"depth 1 root", "<a>text</a>", &XmlLimits::xmlDepth, 1, ""},
      {"depth 1 child", "<a><b/></a>", &XmlLimits::xmlDepth, 1, "xmlDepth"},
      {"attributes at limit", "<a x='1' y='2'/>", &XmlLimits::attributesPerElement, 2, ""},
      {"attributes over", "<a x='1' y='2' z='3'/>", &XmlLimits::attributesPerElement, 2,
       "attributesPerElement"},
      {"attribute bytes at limit", "<a x='12' y='34'/>", &XmlLimits::attributeBytes, 6, ""},
      {"attribute bytes over", "<a x='12' y='345'/>", &XmlLimits::attributeBytes, 6,
       "attributeBytes"},
      {"events", "<a>x</a>", &XmlLimits::xmlEvents, 4, ""},  // start, text, end, end of input
      {"events over", "<a>x</a>", &XmlLimits::xmlEvents, 3, "xmlEvents"},
      {"text bytes", "<ab c='de'>fg</ab>", &XmlLimits::xmlTextBytes, 7, ""},
      {"text bytes over", "<ab c='de'>fgh</ab>", &XmlLimits::xmlTextBytes, 7, "xmlTextBytes"},
      {"input bytes", "<a/>", &XmlLimits::xmlBytes, 3, "xmlBytes"},
  };
  for (const auto& c : cases) {
    XmlLimits limits;
    // Member access binds tighter than the pointer-to-member operator, so this selects c.limit
    // first and then applies it to limits.
    limits.*c.limit = c.value;
    const auto parsed = parse_part(c.input, "p.xml", limits);
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(parsed.result) << c.what << ": " << parsed.error();
    } else {
      EXPECT_EQ(parsed.error(), "resource limit " + std::string(c.error) + " exceeded in p.xml")
          << c.what;
    }
  }
}

// Every token read is one event, the end of input too, whether the parse succeeds or stops at a
// fault, and the count goes on from what the budget held.
TEST(XmlReader, EventsAreCountedHoweverTheParseEnds) {
  // A token that the tokenizer cannot accept is not counted, so the mismatched end tag leaves the
  // two start tags. A reference that is read and then refused is counted. At the limit the count
  // stays at 3 instead of moving on to 4.
  const struct {
    const char* what;
    const char* input;
    std::uint64_t limit;
    std::uint64_t events;
  } cases[] = {
      {"accepted", "<a>x</a>", 100, 4},
      {"tokenizer fault", "<a><b></a>", 100, 2},
      {"refused reference", "<a>&bogus;</a>", 100, 2},
      {"unclosed element", "<a>", 100, 2},
      {"over the limit", "<a>x</a>", 3, 3},
  };
  for (const auto& c : cases) {
    XmlLimits limits;
    limits.xmlEvents = c.limit;
    XmlBudget budget(limits);
    (void)parse_xml_tree(c.input, "p.xml", budget);
    EXPECT_EQ(budget.xmlEvents, c.events) << c.what;
  }
  XmlLimits limits;
  XmlBudget budget(limits);
  ASSERT_TRUE(parse_xml_tree("<a/>", "p.xml", budget));
  // The same budget is passed twice on purpose: an empty tag and the end of input are two events
  // per parse, and the second parse adds to the first.
  ASSERT_TRUE(parse_xml_tree("<a/>", "p.xml", budget));
  EXPECT_EQ(budget.xmlEvents, 4u);
}

TEST(XmlReader, RepairedLengthIsCharged) {
  XmlLimits limits;
  XmlBudget budget(limits);
  ASSERT_TRUE(parse_part_xml("<a>&</a>", "p.xml", budget));
  // The input has 8 bytes, but the charge is for the repaired text: 3 + 5 + 4 = 12. The same
  // markup with the ampersand already escaped costs as much, so repair gives no discount.
  EXPECT_EQ(budget.xmlBytes, 12u);
  XmlBudget second(limits);
  ASSERT_TRUE(parse_xml_tree("<a>&amp;</a>", "p.xml", second));
  EXPECT_EQ(second.xmlBytes, 12u);
}

// Each attribute value and character data of the tree in document order, as "@name value" or
// "text", marked by whether its bytes lie in `input`.
void note_where_values_live(const XmlElement& element, std::string_view input,
                            std::vector<std::string>& out) {
  const auto where = [&](std::string_view text) {
    // An empty value counts as copied wherever its pointer leads, since it has no bytes that could
    // lie in the input.
    const bool inside = !text.empty() && text.data() >= input.data() &&
                        text.data() + text.size() <= input.data() + input.size();
    return inside ? " viewed" : " copied";
  };
  // Attributes come before children and children are visited depth first, so the entries follow
  // the order of the markup and can be compared with a flat list.
  for (const XmlAttribute& attribute : element.attributes) {
    out.push_back("@" + attribute.name.str() + " " + attribute.value.str() + where(attribute.value));
  }
  for (const XmlNode& child : element.children) {
    if (const XmlElement* inner = child.as_element()) {
      note_where_values_live(*inner, input, out);
    } else {
      out.push_back(std::string(child.text()) + where(child.text()));
    }
  }
}

std::vector<std::string> where_values_live(const XmlTree& tree, std::string_view input) {
  std::vector<std::string> out;
  if (tree.root() != nullptr) note_where_values_live(*tree.root(), input, out);
  return out;
}

// A tree over lasting input views every value and text that is exactly a slice of the input and
// copies what decoding made; it is the tree, the error and the charges a copying parse makes.
TEST(XmlReader, LastingInputIsViewedWhereNothingIsDecoded) {
  // Each entry ends in a space and one word. An empty value therefore shows two spaces after its
  // name, and the empty CDATA section is just a space and the word. Text joined across a comment
  // is no longer a single slice of the input, so it is copied although nothing in it was decoded.
  // In the picture row the declarations in scope are added after the element's own attributes, and
  // those additions are copies.
  const struct {
    const char* what;
    std::string input;
    std::vector<std::string> lasting;  // the same with " copied" throughout for transient input
  } cases[] = {
      {"plain attributes read in bulk", "<a x='1' y=\"two words\"><b z='3'/></a>",
       {"@x 1 viewed", "@y two words viewed", "@z 3 viewed"}},
      {"values that need decoding beside plain ones",
       "<a p='plain' r='&amp;&#65;' n='1\n2' t='x\ty'/>",
       {"@p plain viewed", "@r &A copied", "@n 1 2 copied", "@t x y copied"}},
      {"empty values and text", "<a e=''><b></b><![CDATA[]]></a>", {"@e  copied", " copied"}},
      {"text of one fragment", "<a>one fragment<b/> </a>", {"one fragment viewed", "  viewed"}},
      {"text with a reference", "<a>x &lt; y</a><!-- -->", {"x < y copied"}},
      {"a reference alone", "<a>&#x263A;</a>", {"\u263A copied"}},
      {"CDATA", "<a><![CDATA[<b>&amp;]]>after</a>", {"<b>&amp; viewed", "after viewed"}},
      {"text around a comment is one node", "<a>one<!-- c -->two</a>", {"onetwo copied"}},
      {"prefixed names and declarations", "<w:a xmlns:w='urn:w' w:v='v'>t</w:a>",
       {"@xmlns:w urn:w viewed", "@w:v v viewed", "t viewed"}},
      {"declarations carried onto a picture",
       "<w:r xmlns:w='urn:w' xmlns:x='urn:x'><w:pict w:k='k'><x:s/></w:pict></w:r>",
       {"@xmlns:w urn:w viewed", "@xmlns:x urn:x viewed", "@w:k k viewed", "@xmlns:w urn:w copied",
        "@xmlns:x urn:x copied"}},
  };
  for (const auto& c : cases) {
    XmlLimits limits;
    XmlBudget lasting_budget(limits);
    XmlBudget transient_budget(limits);
    // Both modes read the same string, but each has its own budget, so that the charges can be
    // compared afterwards.
    const auto lasting = parse_part_xml(c.input, "t.xml", lasting_budget, XmlInput::Lasting);
    const auto transient = parse_part_xml(c.input, "t.xml", transient_budget);
    ASSERT_TRUE(lasting && transient) << c.what;
    EXPECT_EQ(*lasting->root(), *transient->root()) << c.what;
    EXPECT_EQ(where_values_live(*lasting, c.input), c.lasting) << c.what;
    std::vector<std::string> copied;
    for (const std::string& value : c.lasting) {
      // Cuts at the last space, so only the final word is replaced: two words viewed becomes two
      // words copied, with the space inside the value intact.
      copied.push_back(value.substr(0, value.rfind(' ')) + " copied");
    }
    EXPECT_EQ(where_values_live(*transient, c.input), copied) << c.what;
    EXPECT_EQ(lasting_budget.xmlTextBytes, transient_budget.xmlTextBytes) << c.what;
    EXPECT_EQ(lasting_budget.xmlEvents, transient_budget.xmlEvents) << c.what;
    EXPECT_EQ(lasting_budget.xmlBytes, transient_budget.xmlBytes) << c.what;
  }
}

TEST(XmlReader, LastingInputFailsAsTransientInputDoes) {
  // Covers faults found at different stages: in a tag, a reference, the encoding, after the root
  // and at the end of input. The message and the text bytes charged up to the fault must not
  // depend on whether values are viewed or copied.
  const char* inputs[] = {
      "<a x='1' x='2'/>", "<a x='&bogus;'/>", "<a>&#0;</a>", "<a>text</a>trailing",
      "<a x='<'/>",       "<a>\xff</a>",      "<a>unclosed",
  };
  for (const char* input : inputs) {
    XmlLimits limits;
    XmlBudget lasting_budget(limits);
    XmlBudget transient_budget(limits);
    const auto lasting = parse_part_xml(input, "t.xml", lasting_budget, XmlInput::Lasting);
    const auto transient = parse_part_xml(input, "t.xml", transient_budget);
    ASSERT_FALSE(lasting) << input;
    ASSERT_FALSE(transient) << input;
    EXPECT_EQ(lasting.error().message(), transient.error().message()) << input;
    EXPECT_EQ(lasting_budget.xmlTextBytes, transient_budget.xmlTextBytes) << input;
  }
}

// A part with stray ampersands is parsed from a repaired copy that dies with the parse, so its
// tree holds every value itself even for lasting input: it reads the same once the input is
// overwritten.
TEST(XmlReader, RepairedLastingInputOutlivesItsCopy) {
  // Not const, because it is overwritten below. The value of x needs no decoding and would be
  // viewed in an unrepaired part; one stray ampersand elsewhere is enough for it to be copied.
  std::string input = "<a x='1' y='A & B'>text & more<b>tail</b></a>";
  XmlLimits limits;
  XmlBudget budget(limits);
  const auto tree = parse_part_xml(input, "t.xml", budget, XmlInput::Lasting);
  ASSERT_TRUE(tree) << tree.error().message();
  // Filling in place keeps the buffer, so the range test in where_values_live still applies, while
  // a value that pointed into the input would now read as # signs.
  std::fill(input.begin(), input.end(), '#');
  EXPECT_EQ(where_values_live(*tree, input),
            (std::vector<std::string>{"@x 1 copied", "@y A & B copied", "text & more copied",
                                      "tail copied"}));
}

}  // namespace
}  // namespace qo::xml
