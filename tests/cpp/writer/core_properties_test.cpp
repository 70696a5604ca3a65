/*
 * Tests the edit that records in docProps/core.xml who last modified a document and when.
 * stamp_core_properties works on XML text and reports a reason and a position;
 * update_core_properties works on a part of a package, deals with its encoding and reports errors
 * as messages. The text cases compare the complete result, so whatever surrounds the edited
 * elements is checked as well. The package cases mostly go through updated(), which returns either
 * the new bytes or the error message as one string. Expected error offsets are computed from the
 * lengths of the shared strings at the top.
 */
#include "package/writer/core_properties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qo::writer {
namespace {

constexpr std::string_view kClock = "2024-05-06T07:08:09.123Z";
const std::string kCp = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
const std::string kTerms = "http://purl.org/dc/terms/";
const std::string kXsi = "http://www.w3.org/2001/XMLSchema-instance";
// Repeats the value of kClock literally, so the two must be changed together.
const std::string kModified =
    R"(<dcterms:modified xsi:type="dcterms:W3CDTF">2024-05-06T07:08:09.123Z</dcterms:modified>)";
// Built at program start from the strings above, so it has to stay below them. It declares cp,
// dcterms and xsi but not dc: a case that uses dc must declare it itself, and one refusal depends
// on it being undeclared.
const std::string kOpen = R"(<?xml version="1.0"?><cp:coreProperties xmlns:cp=")" + kCp + R"(" xmlns:dcterms=")" +
                          kTerms + R"(" xmlns:xsi=")" + kXsi + R"(">)";
const std::string kClose = "</cp:coreProperties>";

std::string core(std::string_view children) { return kOpen + std::string(children) + kClose; }

CorePropertiesOptions options(std::optional<std::string> modified_by, bool update_modified_date) {
  CorePropertiesOptions result;
  result.modified_by = std::move(modified_by);
  result.update_modified_date = update_modified_date;
  return result;
}

// The authors differ so that both the ampersand and the less-than sign are seen to be escaped.
const CorePropertiesOptions kBoth = options("A&B", true);
const CorePropertiesOptions kDateOnly = options(std::nullopt, true);
const CorePropertiesOptions kAuthorOnly = options("A<B", false);

TEST(CoreProperties, PlacesEachElementByNamespace) {
  struct Case {
    const char* label;
    std::string part;
    CorePropertiesOptions options;
    std::string expected;
  };
  const std::string author = "<cp:lastModifiedBy>A&amp;B</cp:lastModifiedBy>";
  // The start tag when the root lacks a declaration for the terms namespace; the next string is
  // the one for a root that lacks xsi. The new element then carries the declaration itself and the
  // root tag stays as it was.
  const std::string declared_terms = "<dcterms:modified xmlns:dcterms=\"" + kTerms + "\" xsi:type=\"dcterms:W3CDTF\">";
  const std::string declared_xsi = "<dcterms:modified xmlns:xsi=\"" + kXsi + "\" xsi:type=\"dcterms:W3CDTF\">";
  const std::string stamp = std::string(kClock) + "</dcterms:modified>";
  // Left without its closing '>' so that a case can add declarations of its own first.
  const std::string cp_only = "<cp:coreProperties xmlns:cp=\"" + kCp + "\"";
  // An existing element is edited where it stands; a missing one goes before the root's end tag,
  // the date ahead of the author. Elements are recognised by namespace, not prefix, and a prefix
  // already bound to the namespace is reused. If the root binds xsi to the terms namespace, the
  // date becomes xsi:modified, and its type needs a fresh prefix, xsi0, for the schema-instance
  // namespace.
  const std::vector<Case> cases = {
      {"neither element: both go last", core("<dc:title xmlns:dc=\"d\">T</dc:title>"), kBoth,
       core("<dc:title xmlns:dc=\"d\">T</dc:title>" + kModified + author)},
      {"existing elements keep their tags; a type naming anything else is made W3CDTF",
       core("<cp:lastModifiedBy>old</cp:lastModifiedBy><dcterms:modified xsi:type='x>y' a=\"1\">2000</dcterms:modified><x/>"),
       kBoth, core(author + "<dcterms:modified xsi:type='dcterms:W3CDTF' a=\"1\">" + stamp + "<x/>")},
      {"the author's start and end tags kept as written",
       core("<cp:lastModifiedBy xml:space=\"preserve\" o:x=\"1\" xmlns:o=\"urn:o\">old</cp:lastModifiedBy\n>"), kBoth,
       core("<cp:lastModifiedBy xml:space=\"preserve\" o:x=\"1\" xmlns:o=\"urn:o\">A&amp;B</cp:lastModifiedBy\n>" +
            kModified)},
      {"a self-closing author opened", core("<cp:lastModifiedBy xml:space='preserve' />"), kAuthorOnly,
       core("<cp:lastModifiedBy xml:space='preserve'>A&lt;B</cp:lastModifiedBy>")},
      {"a type naming W3CDTF under another prefix kept",
       core("<dcterms:modified xmlns:t=\"" + kTerms + "\" xsi:type=\" t:W3CDTF \">1</dcterms:modified>"), kDateOnly,
       core("<dcterms:modified xmlns:t=\"" + kTerms + "\" xsi:type=\" t:W3CDTF \">" + stamp)},
      {"a type under another prefix of the schema-instance namespace",
       core("<dcterms:modified xmlns:s=\"" + kXsi + "\" s:type=\"x\">1</dcterms:modified>"), kDateOnly,
       core("<dcterms:modified xmlns:s=\"" + kXsi + "\" s:type=\"dcterms:W3CDTF\">" + stamp)},
      {"a type added where the element shadows the root's xsi",
       core("<dcterms:modified xmlns:xsi=\"urn:other\" xsi:a=\"1\">1</dcterms:modified>"), kDateOnly,
       core("<dcterms:modified xmlns:xsi=\"urn:other\" xsi:a=\"1\" xmlns:xsi0=\"" + kXsi +
            "\" xsi0:type=\"dcterms:W3CDTF\">" + stamp)},
      {"the terms namespace as the element's default: an unprefixed type",
       core("<modified xmlns=\"" + kTerms + "\"/>"), kDateOnly,
       core("<modified xmlns=\"" + kTerms + "\" xsi:type=\"W3CDTF\">" + std::string(kClock) + "</modified>")},
      {"a carriage return in the author as a reference", core("<cp:lastModifiedBy>old</cp:lastModifiedBy>"),
       options("a\r\nb\r", false), core("<cp:lastModifiedBy>a&#xD;\nb&#xD;</cp:lastModifiedBy>")},
      {"a self-closing element is replaced alone", core("<dcterms:modified/><x/>"), kDateOnly, core(kModified + "<x/>")},
      {"markup inside the element goes with it", core("<dcterms:modified><!-- c --><b>old</b></dcterms:modified>"),
       kDateOnly, core(kModified)},
      {"a longer name is another element", core("<dcterms:modifiedX>1</dcterms:modifiedX>"), kDateOnly,
       core("<dcterms:modifiedX>1</dcterms:modifiedX>" + kModified)},
      {"only a child of the root is the property", core("<x/><y><dcterms:modified>1</dcterms:modified></y>"), kDateOnly,
       core("<x/><y><dcterms:modified>1</dcterms:modified></y>" + kModified)},
      {"the prefix alone does not make the element",
       core("<dcterms:modified xmlns:dcterms=\"urn:other\">1</dcterms:modified>"), kDateOnly,
       core("<dcterms:modified xmlns:dcterms=\"urn:other\">1</dcterms:modified>" + kModified)},
      {"the author escaped", core(""), kAuthorOnly, core("<cp:lastModifiedBy>A&lt;B</cp:lastModifiedBy>")},
      {"xsi declared on the replaced element only",
       cp_only + " xmlns:dcterms=\"" + kTerms + "\"><dcterms:modified xmlns:xsi=\"" + kXsi +
           "\" xsi:type=\"dcterms:W3CDTF\">2000</dcterms:modified></cp:coreProperties>",
       kDateOnly, cp_only + " xmlns:dcterms=\"" + kTerms + "\">" + declared_xsi + stamp + kClose},
      {"nothing declares the terms namespace",
       cp_only + " xmlns:xsi=\"" + kXsi + "\"></cp:coreProperties>", kDateOnly,
       cp_only + " xmlns:xsi=\"" + kXsi + "\">" + declared_terms + stamp + kClose},
      {"another prefix for the terms namespace",
       cp_only + " xmlns:dct=\"" + kTerms + "\" xmlns:xsi=\"" + kXsi + "\"><dct:modified>1</dct:modified></cp:coreProperties>",
       kDateOnly,
       cp_only + " xmlns:dct=\"" + kTerms + "\" xmlns:xsi=\"" + kXsi + "\"><dct:modified xsi:type=\"dct:W3CDTF\">" +
           std::string(kClock) + "</dct:modified>" + kClose},
      {"a prefix the root binds elsewhere is not reused for another namespace",
       cp_only + " xmlns:xsi=\"" + kTerms + "\"></cp:coreProperties>", kDateOnly,
       cp_only + " xmlns:xsi=\"" + kTerms + "\"><xsi:modified xmlns:xsi0=\"" + kXsi + "\" xsi0:type=\"xsi:W3CDTF\">" +
           std::string(kClock) + "</xsi:modified>" + kClose},
      {"the default namespace for the core properties",
       "<coreProperties xmlns=\"" + kCp + "\"><lastModifiedBy>old</lastModifiedBy></coreProperties>", kAuthorOnly,
       "<coreProperties xmlns=\"" + kCp + "\"><lastModifiedBy>A&lt;B</lastModifiedBy></coreProperties>"},
      {"another prefix for the core properties",
       "<c:coreProperties xmlns:c=\"" + kCp + "\"></c:coreProperties>", kAuthorOnly,
       "<c:coreProperties xmlns:c=\"" + kCp + "\"><c:lastModifiedBy>A&lt;B</c:lastModifiedBy></c:coreProperties>"},
      {"a self-closing root gets content", cp_only + " />", kBoth,
       cp_only + " >" + "<dcterms:modified xmlns:dcterms=\"" + kTerms + "\" xmlns:xsi=\"" + kXsi +
           "\" xsi:type=\"dcterms:W3CDTF\">" + stamp + author + kClose},
  };
  for (const auto& c : cases) {
    const auto stamped = stamp_core_properties(c.part, c.options, kClock);
    ASSERT_TRUE(stamped.has_value()) << c.label << ": " << stamped.error().reason;
    EXPECT_EQ(*stamped, c.expected) << c.label;
  }
}

// The whole part is examined, not just the date: several faults sit in unrelated elements and
// still refuse the edit.
TEST(CoreProperties, RefusesWhatItCannotEditSoundly) {
  struct Case {
    std::string part;
    std::string reason;
    std::size_t position;
  };
  const std::string open_size = std::to_string(kOpen.size());
  // Positions count bytes from the start of the part. "<dcterms:modified>1" is 19 long, so the end
  // tag that does not match stands at the root tag's length plus 19. For a '<' in an attribute
  // value the position is that character (12 into the x element); for an undeclared prefix it is
  // the start of the tag.
  const std::vector<Case> cases = {
      {core("<!-- open"), "markup cannot be read", kOpen.size()},
      {core("<dcterms:modified>1"), "the end tag </cp:coreProperties> closes no open element", kOpen.size() + 19},
      {core("<dc:title>T</dc:title>"), "prefix \"dc\" is not declared", kOpen.size()},
      {core("<x a:b=\"1\"/>"), "prefix \"a\" is not declared", kOpen.size()},
      {core("<x a=\"1&lt;2<3\"/>"), "unescaped '<' in attribute value", kOpen.size() + 12},
      {core("<dcterms:modified a='<'>1</dcterms:modified>"), "unescaped '<' in attribute value", kOpen.size() + 21},
      {kOpen, "the root element is not closed", kOpen.size()},
      {core("") + "<x/>", "there is more than one root element", kOpen.size() + kClose.size()},
      {"<x:coreProperties xmlns:x=\"urn:other\"></x:coreProperties>",
       "the root element is not coreProperties in the core-properties namespace", 0},
  };
  for (const auto& c : cases) {
    const auto stamped = stamp_core_properties(c.part, kDateOnly, kClock);
    ASSERT_FALSE(stamped.has_value()) << c.part;
    EXPECT_EQ(stamped.error().reason, c.reason) << c.part;
    EXPECT_EQ(stamped.error().position, c.position) << c.part;
  }
}

ByteBuffer bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// The part's bytes after the update, or the message of its error.
std::string updated(std::string_view part, const CorePropertiesOptions& options) {
  const std::vector<PackageEntry> entries = {{"docProps/core.xml", bytes_of(part)}};
  PackageParts parts(entries, "word/document.xml", "word/_rels/document.xml.rels");
  if (auto done = update_core_properties(options, parts, kClock); !done) return done.error().message();
  // The part was put in above, so the result is dereferenced without a check.
  return std::string(*parts.get_part_text("docProps/core.xml"));
}

// Latin-1 text as UTF-16 little-endian bytes, after a byte-order mark.
std::string utf16le(std::string_view latin1) {
  std::string out = "\xFF\xFE";
  // The braces build a string of two characters, the Latin-1 code as low byte and zero as high
  // byte. Appending a literal instead would stop at the zero.
  for (const char c : latin1) out += std::string{c, '\0'};
  return out;
}

TEST(CoreProperties, KeepsThePartsEncoding) {
  const std::string latin1 = R"(<?xml version="1.0" encoding="ISO-8859-1"?>)";
  // The substr cuts the XML declaration off kOpen so that the Latin-1 one can take its place. The
  // author arrives as UTF-8: é fits Latin-1 and becomes the single byte E9, while U+4E2D does not
  // and is written as a character reference.
  EXPECT_EQ(updated(latin1 + core("<t>Caf\xE9</t>").substr(kOpen.find("<cp:")), options("Jos\xC3\xA9 \xE4\xB8\xAD", false)),
            latin1 + core("<t>Caf\xE9</t><cp:lastModifiedBy>Jos\xE9 &#x4E2D;</cp:lastModifiedBy>").substr(kOpen.find("<cp:")));
  // This declaration names no encoding, so the byte-order mark alone tells that the part is
  // UTF-16. The mark must survive the update, here and in the UTF-8 case below.
  EXPECT_EQ(updated(utf16le(core("<t>\xE9</t>")), options("\xC3\xA9", false)),
            utf16le(core("<t>\xE9</t><cp:lastModifiedBy>\xE9</cp:lastModifiedBy>")));
  EXPECT_EQ(updated("\xEF\xBB\xBF" + core(""), kAuthorOnly),
            "\xEF\xBB\xBF" + core("<cp:lastModifiedBy>A&lt;B</cp:lastModifiedBy>"));
}

TEST(CoreProperties, FailsTheSaveForAPartItCannotUpdate) {
  const std::string latin1 = R"(<?xml version="1.0" encoding="ISO-8859-1"?>)";
  const std::string root = core("").substr(kOpen.find("<cp:"));
  const std::size_t root_start = latin1.size() + root.find("</");
  // The two é are one byte each in the part but two each in UTF-8. The expected offset is
  // therefore 2 past the root tag; an offset into the decoded text would be 4.
  EXPECT_EQ(updated(latin1 + root.substr(0, root.find("</")) + "\xE9\xE9<a:b/>" + kClose, kDateOnly),
            "malformed XML in docProps/core.xml at byte " + std::to_string(root_start + 2) +
                ": prefix \"a\" is not declared");
  // Byte 30 is the first letter of the encoding name, just after the opening quote.
  EXPECT_EQ(updated(R"(<?xml version="1.0" encoding="Shift_JIS"?><a/>)", kDateOnly),
            "malformed XML in docProps/core.xml at byte 30: encoding \"Shift_JIS\" is not supported");
  // C3 starts a two-byte sequence, and '(' cannot continue it. The offset is that of the C3, three
  // bytes after the root tag.
  EXPECT_EQ(updated(core("<t>\xC3(</t>"), kDateOnly),
            "malformed XML in docProps/core.xml at byte " + std::to_string(kOpen.size() + 3) +
                ": invalid UTF-8 sequence");

}

// What the XML reader refuses in any part is refused before anything is stamped, with the
// reader's error; in another encoding than UTF-8 its offset is the byte of the part.
TEST(CoreProperties, RefusesWhatTheReaderRefuses) {
  EXPECT_EQ(updated(core("<cp:lastModifiedBy>&foo;</cp:lastModifiedBy>"), kAuthorOnly),
            "unsafe XML in docProps/core.xml: non-predefined or illegal entity reference");
  const std::string after_root = core("") + "x";
  // The offset is the end of the stray text, one past the x, not its start.
  EXPECT_EQ(updated(after_root, kBoth), "malformed XML in docProps/core.xml at byte " +
                                            std::to_string(after_root.size()) + ": text outside the root element");
  const std::string latin1 = R"(<?xml version="1.0" encoding="ISO-8859-1"?>)";
  const std::string mismatched = latin1 + core("<t>\xE9\xE9</u>").substr(kOpen.find("<cp:"));
  // Here the offset lies just after the wrong end tag, hence the 4 for its length. The two é count
  // as one byte each.
  EXPECT_EQ(updated(mismatched, kDateOnly),
            "malformed XML in docProps/core.xml at byte " + std::to_string(mismatched.find("</u>") + 4) +
                ": ill-formed document: expected `</t>`, but `</u>` was found");
  // A UTF-8 part is read as it stands, so a character XML does not allow is refused where the
  // reader refuses it rather than where decoding would.
  const std::string control = core("<t>\x01</t>");
  // The reader reports the end of the text that holds the character, so the offset is that of the
  // following tag.
  EXPECT_EQ(updated(control, kDateOnly), "malformed XML in docProps/core.xml at byte " +
                                             std::to_string(control.find("</t>")) +
                                             ": character U+0001 is not allowed in XML");
  // A bare ampersand and "]]>" in text are accepted, and they are written back unchanged.
  EXPECT_EQ(updated(core("<t>A & B ]]></t>"), kAuthorOnly),
            core("<t>A & B ]]></t><cp:lastModifiedBy>A&lt;B</cp:lastModifiedBy>"));
}

TEST(CoreProperties, RefusesAnAuthorXmlCannotCarry) {
  // The character is named rather than dropped, whether or not the package has the part.
  struct Case {
    std::string author;
    std::string named;
  };
  // The literal is split after \x0B because b is a hex digit and would be read into the escape.
  // The author with a NUL needs an explicit length, or the string would end at it. The last two
  // are surrogates encoded as three bytes: ED A0 80 is U+D800 and ED BF BF is U+DFFF.
  const std::vector<Case> cases = {
      {"a\x0B" "b", "U+000B"}, {"\x01", "U+0001"}, {std::string("a\0b", 3), "U+0000"},
      {"\xEF\xBF\xBE", "U+FFFE"}, {"x\xED\xA0\x80", "U+D800"}, {"\xED\xBF\xBF", "U+DFFF"},
  };
  for (const auto& c : cases) {
    const std::string refusal = "canonical encoding failed: S13 package save: modified_by may not contain " + c.named +
                                ", which XML cannot carry";
    EXPECT_EQ(updated(core(""), options(c.author, false)), refusal) << c.named;
    // This package has no core properties, and the author is refused all the same, so the check
    // must come before the part is looked up.
    const std::vector<PackageEntry> entries = {{"word/document.xml", bytes_of("<d/>")}};
    PackageParts parts(entries, "word/document.xml", "word/_rels/document.xml.rels");
    const auto done = update_core_properties(options(c.author, true), parts, kClock);
    ASSERT_FALSE(done.has_value()) << c.named;
    EXPECT_EQ(done.error().message(), refusal);
  }
  // Tab, newline, U+FFFD and a four-byte character are allowed and go in as they are, unlike a
  // carriage return, which is written as a reference.
  EXPECT_EQ(updated(core(""), options("\t\n\xEF\xBF\xBD\xF0\x9F\x98\x80", false)),
            core("<cp:lastModifiedBy>\t\n\xEF\xBF\xBD\xF0\x9F\x98\x80</cp:lastModifiedBy>"));
}

TEST(CoreProperties, LeavesThePackageAloneWithoutOptionsOrPart) {
  const std::string part = "not even xml \xff";
  // These bytes would be refused if they were parsed, so getting them back shows the part was not
  // read as XML. An empty author counts as none.
  EXPECT_EQ(updated(part, {}), part);
  EXPECT_EQ(updated(part, options("", false)), part);
  const std::vector<PackageEntry> entries = {{"word/document.xml", bytes_of("<d/>")}};
  PackageParts parts(entries, "word/document.xml", "word/_rels/document.xml.rels");
  // A package without the part is a success, and the part is not created.
  ASSERT_TRUE(update_core_properties(kBoth, parts, kClock).has_value());
  EXPECT_FALSE(parts.get_part("docProps/core.xml").has_value());
}

}  // namespace
}  // namespace qo::writer
