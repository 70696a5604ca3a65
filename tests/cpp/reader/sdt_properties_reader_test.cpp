/*
 * Checks how the properties of a content control are read into one SdtProperties record, from
 * kind, labels and flags to the data of each control type. The tests call a small helper for
 * w:sdtPr and use the full function where end properties or parsed-back XML matter. Much of the
 * result depends on the order of the children, because later elements can replace what earlier
 * ones set and some states capture a flag only if it was read before them. Accepted spellings also
 * differ from field to field, so the cases pin them down one at a time.
 */
#include "package/reader/properties/sdt_properties_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "package/parse_budget.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

model::SdtProperties read(std::string_view sdt_pr) {
  Fragment f(sdt_pr);
  return read_sdt_properties(&f.root(), nullptr, nullptr);
}

TEST(SdtPropertiesReader, NoPropertiesElement) {
  Fragment end(R"(<w:sdtEndPr><w:rPr><w:rFonts w:ascii="O'Brien"/></w:rPr></w:sdtEndPr>)");
  const auto p = read_sdt_properties(nullptr, &end.root(), nullptr);
  model::SdtProperties expected;
  // The raw text is copied from the result, so the comparison proves that each other field keeps
  // its default when there is no w:sdtPr. In particular, no control type is set, while an empty
  // w:sdtPr does set one.
  expected.raw_end_properties_xml = p.raw_end_properties_xml;
  EXPECT_EQ(p, expected);
  ASSERT_TRUE(p.raw_end_properties_xml);
  // End properties are kept with the apostrophe escaped, unlike the raw properties in the next
  // test, which keep it as it is. The two texts therefore cannot share one way of writing.
  EXPECT_NE(p.raw_end_properties_xml->find("O&apos;Brien"), std::string::npos);
}

TEST(SdtPropertiesReader, RawPropertiesKeepApostrophes) {
  const auto p = read(R"(<w:sdtPr><w:alias w:val="it's"/></w:sdtPr>)");
  ASSERT_TRUE(p.raw_properties_xml);
  EXPECT_NE(p.raw_properties_xml->find("it's"), std::string::npos);
  // The kept text reads back to the same properties.
  package::ParseLimits limits;
  package::ParseBudget budget(limits);
  const auto again = xml::parse_xml_tree(*p.raw_properties_xml, "t.xml", budget);
  ASSERT_TRUE(again);
  // The comparison includes the raw text itself, so writing the parsed element out again must give
  // exactly the same text.
  EXPECT_EQ(read_sdt_properties(again->front().as_element(), nullptr, nullptr), p);
}

TEST(SdtPropertiesReader, KindPassAndRepeatingOverride) {
  struct Case {
    const char* xml;
    const char* sdt_type;
  };
  // Without a kind element the control is rich text. Of two ordinary kinds the first one counts,
  // so comboBox wins over the later dropDownList. The repeating kinds override this whatever their
  // place: an item replaces plainText, and a section beats an item even when it comes second.
  const Case cases[] = {
      {"<w:sdtPr/>", "richText"},
      {"<w:sdtPr><w:alias w:val=\"a\"/></w:sdtPr>", "richText"},
      {"<w:sdtPr><w:text/></w:sdtPr>", "plainText"},
      {"<w:sdtPr><w:docPartList/></w:sdtPr>", "buildingBlockGallery"},
      {"<w:sdtPr><w14:checkbox/></w:sdtPr>", "checkbox"},
      {"<w:sdtPr><w:comboBox/><w:dropDownList/></w:sdtPr>", "comboBox"},
      {"<w:sdtPr><w15:repeatingSectionItem/><w15:repeatingSection/></w:sdtPr>", "repeatingSection"},
      {"<w:sdtPr><w:text/><w15:repeatingSectionItem/></w:sdtPr>", "repeatingSectionItem"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.xml).sdt_type, c.sdt_type) << c.xml;
  // The overridden w:text is still read: multi_line is set to false from it, although the type no
  // longer says plain text.
  const auto p = read("<w:sdtPr><w:text/><w15:repeatingSectionItem/></w:sdtPr>");
  EXPECT_EQ(p.repeating_section_item, true);
  EXPECT_EQ(p.multi_line, false);
}

TEST(SdtPropertiesReader, LabelAndTabIndexNumbers) {
  struct Case {
    const char* val;
    std::optional<double> label;
  };
  // A label is a whole number from 0 to 4294967295, the range of 32 unsigned bits, and one step
  // above that is dropped, not wrapped. A missing or blank value is 0, but a text that is no
  // number gives nothing. Hexadecimal is accepted with either case of the prefix and even a plus
  // sign after it, though it needs at least one digit. 7.0 and 1e3 pass because their values are
  // whole.
  const Case cases[] = {{nullptr, 0.0},    {"", 0.0},          {"  ", 0.0},
                        {"0x1F", 31.0},    {"0X+ff", 255.0},   {"0x", std::nullopt},
                        {"7.0", 7.0},      {"7.5", std::nullopt}, {"-1", std::nullopt},
                        {"4294967295", 4294967295.0}, {"4294967296", std::nullopt},
                        {"1e3", 1000.0},   {"abc", std::nullopt}, {"inf", std::nullopt},
                        {"0x1g", std::nullopt}, {" 12 ", 12.0}};
  for (const Case& c : cases) {
    // A null value stands for a label element without the attribute, which is a different input
    // from an empty attribute even though both read as 0.
    const std::string xml = c.val ? std::string("<w:sdtPr><w:label w:val=\"") + c.val + "\"/></w:sdtPr>"
                                  : std::string("<w:sdtPr><w:label/></w:sdtPr>");
    EXPECT_EQ(read(xml).label, c.label) << xml;
  }
  EXPECT_EQ(read(R"(<w:sdtPr><w:tabIndex w:val="3"/></w:sdtPr>)").tab_index, 3.0);
}

TEST(SdtPropertiesReader, IdentityLabelsAndFlags) {
  const auto p = read(R"(<w:sdtPr><w:id w:val="-12x"/><w:alias w:val=""/><w:tag w:val="t"/>)"
                      R"(<w:lock/><w:showingPlcHdr w:val="no"/><w:temporary w:val="FALSE"/>)"
                      R"(<w:placeholder><w:docPart w:val="Doc1"/></w:placeholder></w:sdtPr>)");
  // The id takes the number at the front of its text and ignores the x. A lock without a value
  // means unlocked, while an unknown lock text is kept as it is. An empty alias stays an empty
  // text.
  EXPECT_EQ(p.id, -12.0);
  EXPECT_EQ(p.alias, "");
  EXPECT_EQ(p.tag, "t");
  EXPECT_EQ(p.lock, "unlocked");
  EXPECT_EQ(p.showing_placeholder, true);
  // FALSE in capitals does not switch this flag off, yet the same text does switch off
  // showingPlcHdr a few checks below. The two flags follow different rules and should not be
  // merged into one helper.
  EXPECT_EQ(p.temporary, true);
  EXPECT_EQ(p.placeholder, "Doc1");
  EXPECT_EQ(read(R"(<w:sdtPr><w:showingPlcHdr w:val="FALSE"/></w:sdtPr>)").showing_placeholder, false);
  EXPECT_EQ(read(R"(<w:sdtPr><w:lock w:val="whatever"/></w:sdtPr>)").lock, "whatever");
  // The fallback reads the attribute under the element's own prefix.
  EXPECT_EQ(read(R"(<w:sdtPr><w15:alias w15:val="x"/></w:sdtPr>)").alias, "x");
}

TEST(SdtPropertiesReader, ColourAndAppearance) {
  EXPECT_EQ(read(R"(<w:sdtPr><w15:color w15:val="aBc123"/></w:sdtPr>)").color->rgb, "aBc123");
  // The colour must be exactly six hexadecimal digits, with no hash sign and no keyword, and its
  // letter case is kept. The valid w:color placed before each refused value must not step in for
  // it.
  for (const char* val : {"abc", "#abc123", "auto"}) {
    const std::string xml = std::string(R"(<w:sdtPr><w15:color w:val="FF0000"/><w15:color w15:val=")") +
                            val + "\"/></w:sdtPr>";
    EXPECT_FALSE(read(xml).color) << xml;
  }
  EXPECT_EQ(read(R"(<w:sdtPr><w15:appearance w15:val="tags"/></w:sdtPr>)").appearance, "tags");
  EXPECT_FALSE(read(R"(<w:sdtPr><w15:appearance w15:val="Hidden"/></w:sdtPr>)").appearance);
}

TEST(SdtPropertiesReader, Checkbox) {
  const auto p = read(R"(<w:sdtPr><w14:checkbox><w14:checked w14:val="true"/>)"
                      R"(<w14:checkedState w14:val="2612" w14:font="MS Gothic"/></w14:checkbox></w:sdtPr>)");
  // Here only the value 1 means checked, so true reads as unchecked, unlike the on/off flags
  // elsewhere in the record.
  EXPECT_EQ(p.checked, false);
  EXPECT_EQ(p.checked_state, (model::SdtCheckboxGlyph{"2612", "MS Gothic"}));
  EXPECT_FALSE(p.unchecked_state);
  ASSERT_TRUE(p.control_state);
  // The control state repeats the checked value. Its placeholder flag is absent because no
  // showingPlcHdr was read.
  EXPECT_EQ(p.control_state->checked, false);
  EXPECT_FALSE(p.control_state->placeholder);
  EXPECT_EQ(read(R"(<w:sdtPr><w14:checkbox><w14:checked w14:val="1"/></w14:checkbox></w:sdtPr>)").checked, true);
}

TEST(SdtPropertiesReader, Lists) {
  const auto p = read(R"(<w:sdtPr><w:showingPlcHdr/><w:dropDownList w:lastValue="">)"
                      R"(<w:listItem w:displayText="A" w:value="a"/><w:listItem w:displayText="B"/>)"
                      R"(</w:dropDownList></w:sdtPr>)");
  ASSERT_TRUE(p.list_items);
  EXPECT_EQ(p.list_items->size(), 2u);
  // A list item without w:value has an empty value, and the empty lastValue matches it, which
  // gives the selected index 1. The empty text is still not reported as a selected value.
  EXPECT_EQ((*p.list_items)[1], (model::SdtListItem{"B", ""}));
  EXPECT_EQ(p.list_last_value, "");
  ASSERT_TRUE(p.control_state);
  EXPECT_EQ(p.control_state->selected_index, 1.0);
  EXPECT_FALSE(p.control_state->selected_value);
  EXPECT_EQ(p.control_state->placeholder, true);

  const auto combo = read(R"(<w:sdtPr><w:comboBox><w:listItem w:value="x"/></w:comboBox>)"
                          R"(<w:dropDownList w:lastValue="b"><w:listItem w:value="b"/></w:dropDownList>)"
                          R"(<w:showingPlcHdr/></w:sdtPr>)");
  // With two list elements the type comes from the first and the list data from the last. The last
  // value b is therefore looked up in the second list, where it has index 0.
  EXPECT_EQ(combo.sdt_type, "comboBox");
  EXPECT_EQ(combo.list_last_value, "b");
  EXPECT_EQ(combo.control_state->selected_value, "b");
  EXPECT_EQ(combo.control_state->selected_index, 0.0);
  EXPECT_FALSE(combo.control_state->placeholder);  // the placeholder flag came later
  EXPECT_EQ(combo.showing_placeholder, true);

  std::string many = "<w:sdtPr><w:dropDownList>";
  // The cap counts all children of the list, not just list items. The 10000 others use it up, so
  // the item after them is not read and the list is present but empty.
  for (int i = 0; i < 10000; ++i) many += "<w:other/>";
  many += R"(<w:listItem w:value="late"/></w:dropDownList></w:sdtPr>)";
  const auto capped = read(many);
  ASSERT_TRUE(capped.list_items);
  EXPECT_TRUE(capped.list_items->empty());
}

TEST(SdtPropertiesReader, Date) {
  const std::string full_date(300, '9');
  const std::string lid(100, 'e');
  const auto p = read(R"(<w:sdtPr><w:date w:fullDate=")" + full_date + R"("><w:dateFormat w:val="d/M"/>)"
                      R"(<w:lid w:val=")" + lid + R"("/><w:calendar/><w:storeMappedDataAs w:val="Text"/>)"
                      R"(</w:date></w:sdtPr>)");
  EXPECT_EQ(p.date_format, "d/M");
  ASSERT_TRUE(p.date_state);
  // The date state cuts the date to 255 characters and the language to 63, but the control state
  // keeps all 300 characters of the date. An element without a value, here the calendar, gives an
  // empty text, while Text with a capital is refused as a storage format and leaves that field
  // absent.
  EXPECT_EQ(p.date_state->full_date, full_date.substr(0, 255));
  EXPECT_EQ(p.date_state->format, "d/M");
  EXPECT_EQ(p.date_state->language, lid.substr(0, 63));
  EXPECT_EQ(p.date_state->calendar, "");
  EXPECT_FALSE(p.date_state->storage_format);
  EXPECT_EQ(p.control_state->value, full_date);
}

TEST(SdtPropertiesReader, GalleryAndDataBinding) {
  const auto p = read(R"(<w:sdtPr><w:docPartObj><w:docPartGallery w:val="Page Numbers"/>)"
                      R"(<w:docPartUnique/></w:docPartObj>)"
                      R"(<w:dataBinding w:xpath="/a" w:storeItemID="{1}"/><w:dataBinding w:xpath="/b"/></w:sdtPr>)");
  EXPECT_EQ(p.gallery, (model::SdtGalleryState{"Page Numbers", std::nullopt, true}));
  // The second binding replaces the first as a whole: the store id of the first is gone and not
  // merged with the new path.
  EXPECT_EQ(p.data_binding, (model::SdtDataBinding{"/b", std::nullopt, std::nullopt}));
}

TEST(SdtPropertiesReader, RunPropertiesThroughTextEffects) {
  const auto p = read(R"(<w:sdtPr><w:rPr><w14:glow/></w:rPr></w:sdtPr>)");
  // Text effects such as the glow are read along with the run properties, and an empty effect
  // element is enough to create the record. An empty w:rPr creates none.
  ASSERT_TRUE(p.run_properties && p.run_properties->modern_effects);
  EXPECT_TRUE(p.run_properties->modern_effects->glow);
  EXPECT_FALSE(read(R"(<w:sdtPr><w:rPr/></w:sdtPr>)").run_properties);
}

}  // namespace
}  // namespace qo::reader
