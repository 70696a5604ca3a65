/*
 * Covers two ways to get the properties element of a structured document tag. write_sdt_properties
 * builds it from the model, and canonicalize_sdt_properties_xml takes existing markup and cuts out
 * the w:showingPlcHdr children, leaving the other text as it was. Both are checked with tables of
 * exact texts. The second is also run on very wide and very deep markup, on a thread with a small
 * stack, to show that it neither recurses nor slows down faster than its input grows.
 */
#include "package/writer/serialize/sdt_properties_writer.h"
#include "support/growth.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

namespace qo::writer {
namespace {

using model::SdtProperties;

std::string properties_text(const std::function<void(SdtProperties&)>& set) {
  SdtProperties p;
  set(p);
  return write_sdt_properties(p);
}

TEST(SdtPropertiesWriter, Cases) {
  struct Case {
    const char* name;
    std::function<void(SdtProperties&)> set;
    std::string expected;  // the children
  };
  // A type element is written only for a type name the writer knows, and case matters: "date"
  // gives w:date while "Date" gives nothing, just like "richText". Values that equal the default
  // are left out too, such as the lock "unlocked", a false placeholder flag and a false
  // multi_line.
  const Case cases[] = {
      {"rich text alone", [](auto& p) { p.sdt_type = "richText"; }, ""},
      {"unknown type", [](auto& p) { p.sdt_type = "Date"; }, ""},
      {"identity in order",
       [](auto& p) {
         // The fields are set in the reverse of the expected order, since the order of the
         // children is fixed by the writer. The id 12.5 is written without rounding.
         p.showing_placeholder = true;
         p.placeholder = "DefaultPlaceholder_1";
         p.lock = "sdtLocked";
         p.id = 12.5;
         p.tag = "t&g";
         p.alias = "Name";
       },
       "<w:alias w:val=\"Name\"/><w:tag w:val=\"t&amp;g\"/><w:id w:val=\"12.5\"/><w:lock w:val=\"sdtLocked\"/>"
       "<w:placeholder><w:docPart w:val=\"DefaultPlaceholder_1\"/></w:placeholder><w:showingPlcHdr/>"},
      {"unlocked and a false placeholder flag", [](auto& p) { p.lock = "unlocked"; p.showing_placeholder = false; }, ""},
      {"date with format", [](auto& p) { p.sdt_type = "date"; p.date_format = "M/d/yyyy"; },
       R"(<w:date><w:dateFormat w:val="M/d/yyyy"/></w:date>)"},
      {"date without format", [](auto& p) { p.sdt_type = "date"; }, R"(<w:date/>)"},
      {"picture", [](auto& p) { p.sdt_type = "picture"; }, R"(<w:picture/>)"},
      {"plain text", [](auto& p) { p.sdt_type = "plainText"; p.multi_line = false; }, R"(<w:text/>)"},
      {"multi-line plain text", [](auto& p) { p.sdt_type = "plainText"; p.multi_line = true; },
       R"(<w:text w:multiLine="1"/>)"},
      {"drop-down list",
       [](auto& p) {
         p.sdt_type = "dropDownList";
         p.list_last_value = "b";
         p.list_items = std::vector<model::SdtListItem>{{"A", "a"}, {"", ""}};
       },
       R"(<w:dropDownList w:lastValue=""><w:listItem w:displayText="A" w:value="a"/><w:listItem w:displayText="" w:value=""/></w:dropDownList>)"},
      {"combo box without items", [](auto& p) { p.sdt_type = "comboBox"; }, R"(<w:comboBox w:lastValue=""/>)"},
      {"check box with fixed glyphs", [](auto& p) { p.sdt_type = "checkbox"; p.checked = false; },
       "<w14:checkbox><w14:checked w14:val=\"0\"/><w14:checkedState w14:val=\"2612\" w14:font=\"MS Gothic\"/>"
       "<w14:uncheckedState w14:val=\"2610\" w14:font=\"MS Gothic\"/></w14:checkbox>"},
      {"check box with its own glyphs",
       [](auto& p) {
         p.sdt_type = "checkbox";
         p.checked = true;
         p.checked_state = model::SdtCheckboxGlyph{"0052", "Wingdings 2"};
         // A glyph without a font falls back to "MS Gothic" but keeps its own character code.
         p.unchecked_state = model::SdtCheckboxGlyph{"00A3", std::nullopt};
       },
       "<w14:checkbox><w14:checked w14:val=\"1\"/><w14:checkedState w14:val=\"0052\" w14:font=\"Wingdings 2\"/>"
       "<w14:uncheckedState w14:val=\"00A3\" w14:font=\"MS Gothic\"/></w14:checkbox>"},
  };
  for (const Case& c : cases) {
    // The wrapper is added here, so an empty expectation means a w:sdtPr with no children, not an
    // empty string.
    EXPECT_EQ(properties_text(c.set), "<w:sdtPr>" + c.expected + "</w:sdtPr>") << c.name;
  }
}

// Folds three outcomes into one string: "!" and the message for an error, a fixed phrase when the
// call succeeds but holds no new text, and otherwise the shortened markup.
std::string canonical(std::string_view xml) {
  auto result = canonicalize_sdt_properties_xml(xml);
  if (!result) return "!" + result.error().message();
  if (!*result) return "(nothing removed)";
  return **result;
}

TEST(SdtPropertiesCanonicalizer, Cases) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  };
  // Only direct children of a top-level element are removed, each with its whole content, while
  // the white space around them stays. A declared prefix is judged by its namespace: x bound to
  // the main one matches, w bound to another does not. An undeclared prefix matches only if the
  // parent has the same one, so z inside z goes and y inside z stays.
  const Case cases[] = {
      {"direct flag removed", R"(<w:sdtPr><w:alias w:val="A"/><w:showingPlcHdr/><w:text/></w:sdtPr>)",
       R"(<w:sdtPr><w:alias w:val="A"/><w:text/></w:sdtPr>)"},
      {"no flag", R"(<w:sdtPr><w:alias w:val="A"/><w:text/></w:sdtPr>)", "(nothing removed)"},
      {"white space kept", "<w:sdtPr>\n  <w:showingPlcHdr />\n  <w:id w:val=\"1\"/>\n</w:sdtPr>",
       "<w:sdtPr>\n  \n  <w:id w:val=\"1\"/>\n</w:sdtPr>"},
      {"element with content removed whole",
       R"(<w:sdtPr><w:showingPlcHdr w:val="1">x<w:b/></w:showingPlcHdr><w:tag w:val="t"/></w:sdtPr>)",
       R"(<w:sdtPr><w:tag w:val="t"/></w:sdtPr>)"},
      {"every direct flag", R"(<w:sdtPr><w:showingPlcHdr/><w:showingPlcHdr></w:showingPlcHdr></w:sdtPr>)",
       R"(<w:sdtPr></w:sdtPr>)"},
      {"grandchild kept", R"(<w:sdtPr><w:x><w:showingPlcHdr/></w:x></w:sdtPr>)", "(nothing removed)"},
      {"other namespace kept", R"(<w:sdtPr><q:showingPlcHdr xmlns:q="urn:other"/></w:sdtPr>)", "(nothing removed)"},
      {"rebound w prefix kept", R"(<w:sdtPr xmlns:w="urn:other"><w:showingPlcHdr/></w:sdtPr>)", "(nothing removed)"},
      {"another prefix for the main namespace",
       R"(<w:sdtPr><x:showingPlcHdr xmlns:x="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/></w:sdtPr>)",
       R"(<w:sdtPr></w:sdtPr>)"},
      {"default namespace",
       R"(<sdtPr xmlns="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><showingPlcHdr/></sdtPr>)",
       R"(<sdtPr xmlns="http://schemas.openxmlformats.org/wordprocessingml/2006/main"></sdtPr>)"},
      {"unprefixed without default namespace", R"(<sdtPr><showingPlcHdr/></sdtPr>)", "(nothing removed)"},
      {"undeclared prefix shared with the parent", R"(<z:sdtPr><z:showingPlcHdr/></z:sdtPr>)", R"(<z:sdtPr></z:sdtPr>)"},
      {"undeclared prefix differing from the parent", R"(<z:sdtPr><y:showingPlcHdr/></z:sdtPr>)", "(nothing removed)"},
      {"top-level flag kept", R"(<w:showingPlcHdr/>)", "(nothing removed)"},
      {"second top-level element", R"(<w:sdtPr/><w:sdtPr><w:showingPlcHdr/></w:sdtPr>)", R"(<w:sdtPr/><w:sdtPr></w:sdtPr>)"},
      {"empty text", "", "(nothing removed)"},
      {"unclosed element", R"(<w:sdtPr><w:showingPlcHdr/>)", "!canonical encoding failed: "},
      {"mismatched end tag", R"(<w:sdtPr></w:sdtEndPr>)", "!canonical encoding failed: "},
  };
  for (const Case& c : cases) {
    const std::string result = canonical(c.input);
    if (c.expected.starts_with('!')) {
      EXPECT_TRUE(result.starts_with(c.expected)) << c.name << ": " << result;
      // The expected text is just the start of the message, so this makes sure that some detail
      // follows it.
      EXPECT_GT(result.size(), c.expected.size()) << c.name;
    } else {
      EXPECT_EQ(result, c.expected) << c.name;
    }
  }
}

// Runs the work on a thread with a small stack, so any recursion over the markup would fail.
void run_on_small_stack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // The stack has 262144 bytes. With 100000 nested elements that leaves under 3 bytes for each
  // level, so one call frame per level could not fit.
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  auto body = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  // ASSERT_EQ returns from the function on failure, so the join below is never reached with a
  // thread that was not created. The cast is needed because pthread_create takes a plain void
  // pointer; the body adds const again.
  ASSERT_EQ(pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work)), 0);
  // The thread uses the caller's function object and writes to the caller's variables, so this
  // function must not return before the thread ends.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// n properties side by side, and n elements nested in one property.
std::string wide_properties(std::size_t count) {
  std::string wide = "<w:sdtPr>";
  for (std::size_t i = 0; i < count; ++i) wide += i % 2 ? "<w:showingPlcHdr/>" : "<w:tag w:val=\"t\"/>";
  return wide + "</w:sdtPr>";
}

std::string deep_properties(std::size_t count) {
  std::string deep = "<w:sdtPr><w:showingPlcHdr>";
  // Each level declares a namespace again, so the declarations in scope pile up along with the
  // depth.
  for (std::size_t i = 0; i < count; ++i) deep += "<w:x xmlns:q=\"urn:q\">";
  for (std::size_t i = 0; i < count; ++i) deep += "</w:x>";
  return deep + "</w:showingPlcHdr></w:sdtPr>";
}

TEST(SdtPropertiesCanonicalizer, WideAndDeepPropertiesInOnePass) {
  constexpr int kCount = 100000;
  std::string wide_result;
  std::string deep_result;
  run_on_small_stack([&] {
    wide_result = canonical(wide_properties(kCount));
    deep_result = canonical(deep_properties(kCount));
  });
  std::string expected_wide = "<w:sdtPr>";
  // Even positions hold a w:tag and odd ones the flag, so 50000 of the 100000 children remain.
  for (int i = 0; i < kCount / 2; ++i) expected_wide += "<w:tag w:val=\"t\"/>";
  expected_wide += "</w:sdtPr>";
  EXPECT_EQ(wide_result, expected_wide);
  EXPECT_EQ(deep_result, "<w:sdtPr></w:sdtPr>");

  // One pass: time linear in the count of properties and in their depth.
  const auto canonicalizing = [](std::size_t count) {
    // Both inputs are built when the outer lambda runs and are held by value, so the returned
    // lambda does nothing but canonicalize them.
    return [wide = wide_properties(count), deep = deep_properties(count)] {
      run_on_small_stack([&] {
        canonical(wide);
        canonical(deep);
      });
    };
  };
  // The input grows tenfold. Linear work then takes about 10 times as long and quadratic work
  // about 100 times, so a limit of 30 tells them apart despite noise.
  EXPECT_TRUE(qo::test_support::grows_at_most(canonicalizing, 10000, 100000, 30));
}

}  // namespace
}  // namespace qo::writer
