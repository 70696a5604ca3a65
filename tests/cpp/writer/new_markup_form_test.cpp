// New markup in the opened main part's declared encoding: the form the declaration gives, and
// characters beyond ASCII as references where the markup may hold one.
#include "package/writer/new_markup_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qo::writer {
namespace {

// A part without a declaration, or with one that names no encoding, counts as UTF-8; a byte order
// mark ahead of the declaration does not hide it, and the lower-case name is recognised.
// Windows-1252 shares the ASCII range, so references can carry the remaining characters there.
TEST(NewMarkupForm, FollowsTheDeclaredEncoding) {
  const struct {
    const char* part;
    NewMarkupForm form;
  } cases[] = {
      {"<w:document/>", NewMarkupForm::Utf8},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><w:document/>", NewMarkupForm::Utf8},
      {"<?xml version=\"1.0\" standalone=\"yes\"?><w:document/>", NewMarkupForm::Utf8},
      {"<?xml version=\"1.0\" encoding=\"US-ASCII\"?><w:document/>", NewMarkupForm::AsciiWithReferences},
      {"<?xml version='1.0' encoding='windows-1252'?><w:document/>", NewMarkupForm::AsciiWithReferences},
      {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><w:document/>", NewMarkupForm::Unwritable},
      {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><w:document/>", NewMarkupForm::Unwritable},
  };
  for (const auto& c : cases) EXPECT_EQ(new_markup_form(c.part), c.form) << c.part;
}

// A reference is understood in text and attribute values only, so a character beyond ASCII in a
// name, comment or CDATA section voids the whole markup. Each code point becomes one reference:
// the four bytes F0 9F 98 80 give &#x1F600;. The markup may be a fragment, as the unclosed last
// case shows.
TEST(NewMarkupForm, WritesReferencesWhereMarkupMayHoldThem) {
  const struct {
    const char* markup;
    std::optional<std::string> ascii;
  } cases[] = {
      {"<w:t>plain</w:t>", "<w:t>plain</w:t>"},
      {"<w:t>n\xC3\xA9w \xE2\x82\xAC</w:t><w:tab/>", "<w:t>n&#xE9;w &#x20AC;</w:t><w:tab/>"},
      {"<w:r><w:rFonts w:ascii=\"Caf\xC3\xA9\" w:hAnsi='\xF0\x9F\x98\x80'/></w:r>",
       "<w:r><w:rFonts w:ascii=\"Caf&#xE9;\" w:hAnsi='&#x1F600;'/></w:r>"},
      {"<w:t a=\"x>y\">\xC3\xA9</w:t>", "<w:t a=\"x>y\">&#xE9;</w:t>"},
      {"<w:caf\xC3\xA9/>", std::nullopt},  // a name
      {"<w:t>a</w:t\xC3\xA9>", std::nullopt},
      {"<!-- \xC3\xA9 --><w:t/>", std::nullopt},
      {"<w:t><![CDATA[\xC3\xA9]]></w:t>", std::nullopt},
      {"<w:t>\xC3\xA9", "<w:t>&#xE9;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(markup_in_form(c.markup, NewMarkupForm::AsciiWithReferences), c.ascii) << c.markup;
    // UTF-8 returns even the markup refused above unchanged, while the unwritable form refuses
    // plain ASCII too.
    EXPECT_EQ(markup_in_form(c.markup, NewMarkupForm::Utf8), c.markup);
    EXPECT_EQ(markup_in_form(c.markup, NewMarkupForm::Unwritable), std::nullopt);
  }
}

}  // namespace
}  // namespace qo::writer
