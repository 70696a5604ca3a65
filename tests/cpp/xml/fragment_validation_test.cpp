/*
 * Pins the exact outcome of validating markup fragments, and how elements with unknown prefixes
 * and bookmark end ids are read. Raw and math fragments are parsed between a wrapper start tag
 * that declares the namespace prefixes and a matching end tag, so the byte positions in their
 * messages count from the start of the wrapper. Replayed fragments are parsed as they stand, so
 * their positions count from the fragment itself. The tables compare whole messages, which makes
 * any change of wording or of wrapper length show up here.
 */
#include "xml/fragment_validation.h"

#include <gtest/gtest.h>

#include <string>

#include "xml/namespaces.h"
#include "xml_test_support.h"

namespace qo::xml {
namespace {

// Folds success and failure into one string, so that a table row can state either: "ok", or the
// full error message.
std::string outcome(const XmlResult& result) {
  return result ? std::string("ok") : result.error().message();
}

TEST(FragmentValidation, WrapperStartTag) {
  const std::string& tag = fragment_wrapper_start_tag();
  // The byte positions expected for raw and math fragments below include these 1599 bytes, so a
  // binding added to the wrapper changes this number and each of those positions.
  EXPECT_EQ(tag.size(), 1599u);
  EXPECT_TRUE(tag.starts_with("<s11:root xmlns:s11=\"urn:ivorytide:serializer-fragment\" "
                              "xmlns:mc=\""));
  EXPECT_TRUE(tag.ends_with(" xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/"
                            "wordprocessingShape\">"));
  EXPECT_EQ(kW14Namespace.size(), 52u);
  EXPECT_EQ(kStandardCarryOverBindings.size(), 20u);
  EXPECT_EQ(kKnownPrefixes.size(), 26u);
}

TEST(FragmentValidation, RawFragments) {
  // Puts one empty element for each wrapper binding inside a single w:sdtPr, so a binding added to
  // the list is covered without a new row.
  std::string all_prefixes = "<w:sdtPr>";
  for (const NamespaceBinding& binding : kFragmentWrapperBindings) {
    all_prefixes += '<';
    all_prefixes += binding.prefix;
    all_prefixes += ":x/>";
  }
  all_prefixes += "</w:sdtPr>";
  // White space beside the element counts as extra content, so a lone newline before or after it
  // is refused. A fragment that closes the wrapper itself fails at the end of the whole text: 1599
  // for the start tag, 12 for the drawing, 11 for the early end tag, 10 for the reopened root and
  // 11 for the final end tag make 1643.
  const struct {
    std::string fragment;
    const char* local;
    const char* outcome;
  } cases[] = {
      {all_prefixes, "sdtPr", "ok"},
      {"<w:sdtPr/><w:sdtPr/>", "sdtPr",
       "canonical encoding failed: validated XML fragment must contain exactly one subtree"},
      {"", "sdtPr", "canonical encoding failed: validated XML fragment has no subtree"},
      {"text only", "sdtPr", "canonical encoding failed: validated XML fragment has no subtree"},
      {"\n<w:sdtPr/>", "sdtPr",
       "canonical encoding failed: validated XML fragment must contain exactly one subtree"},
      {"<w:sdtPr/>\n", "sdtPr",
       "canonical encoding failed: validated XML fragment must contain exactly one subtree"},
      {"<w:sdtEndPr/>", "sdtPr",
       "canonical encoding failed: validated XML fragment expected w:sdtPr, found w:sdtEndPr"},
      {"<x:sdtPr/>", "sdtPr",
       "canonical encoding failed: validated XML fragment expected w:sdtPr, found x:sdtPr"},
      {"<w:drawing/></s11:root><s11:root>", "drawing",
       "malformed XML in serializer-validated-raw.xml at byte 1643: multiple root elements"},
      {"<w:drawing/></s11:root>", "drawing",
       "malformed XML in serializer-validated-raw.xml at byte 1633: ill-formed document: close "
       "tag `</s11:root>` does not match any open tag"},
      {"<w:t>&nbsp;</w:t>", "t",
       "unsafe XML in serializer-validated-raw.xml: non-predefined or illegal entity reference"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(validate_raw_fragment(c.fragment, "w", c.local)), c.outcome) << c.fragment;
  }
}

TEST(FragmentValidation, MathFragments) {
  // Either of two element names passes, but only with the prefix m. The unclosed m:oMath is
  // noticed at the wrapper's end tag: 1599 + 9 + 11 = 1619.
  const struct {
    const char* fragment;
    const char* outcome;
  } cases[] = {
      {"<m:oMathPara><m:oMath/></m:oMathPara>", "ok"},
      {"<m:oMath/>", "ok"},
      {"<m:r/>",
       "canonical encoding failed: validated math fragment expected m:oMath or m:oMathPara, "
       "found m:r"},
      {"<x:oMath/>",
       "canonical encoding failed: validated math fragment expected m:oMath or m:oMathPara, "
       "found x:oMath"},
      {"", "canonical encoding failed: validated math fragment has no subtree"},
      {"<m:oMath/><m:oMath/>",
       "canonical encoding failed: validated math fragment must contain exactly one subtree"},
      {"<m:oMath>", "malformed XML in serializer-validated-math.xml at byte 1619: ill-formed "
                    "document: expected `</m:oMath>`, but `</s11:root>` was found"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(validate_math_fragment(c.fragment)), c.outcome) << c.fragment;
  }
}

TEST(FragmentValidation, ReplayedFragments) {
  // No wrapper is added here, so the second root of the last row is reported at byte 8, the length
  // of the fragment alone. A comment does not count as an element.
  const struct {
    const char* fragment;
    const char* outcome;
  } cases[] = {
      {"<w:p xmlns:w=\"urn:w\"/>", "ok"},
      {"<w:p/>", "ok"},  // undeclared prefixes are read as written
      {"", "canonical encoding failed: replayed fragment must contain exactly one element"},
      {"<!-- c -->", "canonical encoding failed: replayed fragment must contain exactly one element"},
      {"<a/><b/>", "malformed XML in replayed-fragment at byte 8: multiple root elements"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(validate_replayed_fragment(c.fragment)), c.outcome) << c.fragment;
  }
}

TEST(FragmentValidation, ValidationUsesItsOwnBudget) {
  // A fragment deeper than the default depth fails even though no open's limits are involved.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<w:x>";
  for (int i = 0; i < 300; ++i) deep += "</w:x>";
  EXPECT_EQ(outcome(validate_replayed_fragment(deep)),
            "resource limit xmlDepth exceeded in replayed-fragment");
}

TEST(ForeignElements, CaptureByPrefix) {
  // No value means the prefix is known and the element is not captured. Prefixes are compared
  // whole, so w16x is foreign although w16sdtfl is known, and a missing or empty prefix is foreign
  // too. Captured markup is written anew from the tree, with double quotes around attribute
  // values.
  const struct {
    const char* input;
    std::optional<const char*> markup;
  } cases[] = {
      {"<w:p/>", std::nullopt},
      {"<wp14:sizeRelH a='1'/>", std::nullopt},
      {"<w16sdtfl:x/>", std::nullopt},
      {"<foo:bar a='&quot;'><w:r>t</w:r></foo:bar>", "<foo:bar a=\"&quot;\"><w:r>t</w:r></foo:bar>"},
      {"<plain/>", "<plain/>"},
      {"<w16x:y/>", "<w16x:y/>"},
      {"<:odd/>", "<:odd/>"},
      {"<averyverylongprefix:y/>", "<averyverylongprefix:y/>"},
  };
  for (const auto& c : cases) {
    const auto parsed = testing::parse_part(c.input);
    ASSERT_TRUE(parsed.result) << c.input << ": " << parsed.error();
    const auto captured = capture_foreign_element(parsed.root());
    ASSERT_EQ(captured.has_value(), c.markup.has_value()) << c.input;
    if (captured) {
      EXPECT_EQ(*captured, *c.markup);
    }
  }
}

TEST(ForeignElements, BookmarkEndId) {
  // An id that is missing, not a number or under the prefix w14 reads as 0, so a caller cannot
  // tell these from a real 0. White space around the number is ignored, and an unprefixed id is
  // accepted.
  const struct {
    const char* input;
    double id;
  } cases[] = {
      {"<w:bookmarkEnd w:id=\"12\"/>", 12},
      {"<w:bookmarkEnd w:id=\"x7\"/>", 0},
      {"<w:bookmarkEnd/>", 0},
      {"<w:bookmarkEnd w:id=\" -3 \"/>", -3},
      {"<w:bookmarkEnd id=\"5\"/>", 5},
      {"<w:bookmarkEnd w14:id=\"5\"/>", 0},
  };
  for (const auto& c : cases) {
    const auto parsed = testing::parse_part(c.input);
    ASSERT_TRUE(parsed.result) << c.input;
    EXPECT_EQ(read_bookmark_end(parsed.root()), c.id) << c.input;
  }
}

}  // namespace
}  // namespace qo::xml
