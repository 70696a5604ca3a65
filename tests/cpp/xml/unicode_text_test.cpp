#include "xml/unicode_text.h"

#include <gtest/gtest.h>

#include <string>

namespace qo::xml {
namespace {

// check_xml_text must agree with the two precise checks wherever the first byte to look at
// stands: the scans step over the text in blocks, so faults are placed on both sides of each
// block edge, after plain text and after white space that passes.
TEST(UnicodeText, CheckAgreesWithThePreciseChecksAtEveryBlockEdge) {
  const struct {
    const char* name;
    std::string bytes;
  } samples[] = {
      {"control", "\x01"},
      {"form feed", "\x0C"},
      {"U+FFFE", "\xEF\xBF\xBE"},
      {"U+FFFF", "\xEF\xBF\xBF"},
      {"valid two-byte", "\xC3\xA9"},
      {"valid three-byte", "\xE2\x82\xAC"},
      {"stray continuation", "\x80"},
      {"invalid lead", "\xFF"},
      {"truncated", "\xE2\x82"},
  };
  const std::string fillers[] = {std::string(96, 'a'), std::string(96, '\n'),
                                 "\t\r\n " + std::string(92, 'b')};
  const std::size_t offsets[] = {0, 1, 15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 80, 94};
  for (const auto& sample : samples) {
    for (const std::string& filler : fillers) {
      for (const std::size_t offset : offsets) {
        std::string text = filler;
        text.replace(offset, sample.bytes.size(), sample.bytes);
        const XmlTextCheck check = check_xml_text(text);
        EXPECT_EQ(check.utf8, !utf8_error(text).has_value()) << sample.name << " at " << offset;
        EXPECT_EQ(check.allowed, !disallowed_character_error(text).has_value())
            << sample.name << " at " << offset;
      }
    }
  }
}

TEST(UnicodeText, PlainTextAndPassingWhiteSpaceCheckClean) {
  for (const std::string& text : {std::string(), std::string(100, 'x'), std::string(70, '\n'),
                                  std::string("<w:t>\t\r\n</w:t>") + std::string(40, ' ')}) {
    const XmlTextCheck check = check_xml_text(text);
    EXPECT_TRUE(check.utf8) << text.size();
    EXPECT_TRUE(check.allowed) << text.size();
  }
}

}  // namespace
}  // namespace qo::xml
