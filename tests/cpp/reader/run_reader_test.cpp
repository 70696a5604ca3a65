/*
 * Checks how the children of a run become a flat list of content items, how read_run combines that
 * list with formatting and tracked property changes, and how the subtree walks cope with very deep
 * trees. Content cases pass through a few helpers that parse a fragment and return its items, its
 * single item or its text. An unknown or refused value tends to fall back to a default or an
 * absent field while the item itself stays. Nesting gets tests of its own, because input depth
 * must not turn into call depth.
 */
#include "package/reader/content/run_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "package/reader/content/run_content_reader.h"
#include "package/reader/content/subtree_walks.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

namespace rc = model::run_content;
using testing::Fragment;

// The parsed fragment ends with this call while the returned items live on, so an item may not
// point into the tree it was read from.
model::RunContentList content(std::string_view run) {
  Fragment r(run);
  return read_run_content(r.children());
}

// Expects the run to give exactly one item, of the type Kind. On a mismatch it reports a failure
// and returns a default item, so Kind must be default constructible; leaving early also keeps
// std::get from throwing and items[0] from being read in an empty list.
template <typename Kind>
Kind only(std::string_view run) {
  const auto items = content(run);
  EXPECT_EQ(items.size(), 1u) << run;
  if (items.size() != 1 || !std::holds_alternative<Kind>(items[0])) {
    ADD_FAILURE() << "unexpected item for " << run;
    return Kind{};
  }
  return std::get<Kind>(items[0]);
}

TEST(RunContentReader, ItemKinds) {
  struct Case {
    const char* child;
    model::RunContent expected;
  };
  // An attribute with an unknown value is dropped by itself: type Page disappears while clear all
  // stays, and clear both disappears while type column stays. A footnote id that is no number
  // becomes 0, but a comment reference without an id keeps none. OFF counts as off for
  // customMarkFollows, though the toggles of run properties take it as on, and an off flag is
  // stored as absent, not as false. A field character type that is missing or unknown, such as
  // End, becomes begin. Instruction text leaves out CDATA.
  const Case cases[] = {
      {"<w:tab/>", rc::Tab{}},
      {"<w:cr/>", rc::Break{"textWrapping", std::nullopt}},
      {"<w:br/>", rc::Break{}},
      {R"(<w:br w:type="Page" w:clear="all"/>)", rc::Break{std::nullopt, "all"}},
      {R"(<w:br w:type="column" w:clear="both"/>)", rc::Break{"column", std::nullopt}},
      {R"(<w:sym w:char="F020"/>)", rc::Symbol{model::Owned<std::string>(""), model::Owned<std::string>("F020")}},
      {R"(<w:footnoteReference w:id="x"/>)", rc::FootnoteRef{0.0, std::nullopt}},
      {R"(<w:endnoteReference w:id="4" w:customMarkFollows="OFF"/>)", rc::EndnoteRef{4.0, std::nullopt}},
      {R"(<w:footnoteReference w:id="2" w:customMarkFollows="maybe"/>)", rc::FootnoteRef{2.0, true}},
      {"<w:footnoteRef/>", rc::FootnoteRefMark{}},
      {"<w:endnoteRef/>", rc::EndnoteRefMark{}},
      {"<w:separator/>", rc::Separator{}},
      {"<w:continuationSeparator/>", rc::ContinuationSeparator{}},
      {"<w:commentReference/>", rc::CommentReference{std::nullopt}},
      {R"(<w:commentReference w:id="7"/>)", rc::CommentReference{7.0}},
      {R"(<w:instrText xml:space="preserve"> PAGE <![CDATA[x]]></w:instrText>)", rc::InstrText{" PAGE "}},
      {"<w:softHyphen/>", rc::SoftHyphen{}},
      {"<w:noBreakHyphen/>", rc::NoBreakHyphen{}},
      {R"(<w:fldChar/>)", rc::FieldChar{}},
      {R"(<w:fldChar w:fldCharType="End" w:fldLock="false" w:dirty="true"/>)",
       rc::FieldChar{"begin", std::nullopt, true, std::nullopt}},
      {R"(<w:fldChar w:fldCharType="separate" w:fldLock="1"/>)", rc::FieldChar{"separate", true, std::nullopt, std::nullopt}},
  };
  for (const Case& c : cases) {
    const auto items = content(std::string("<w:r>") + c.child + "</w:r>");
    ASSERT_EQ(items.size(), 1u) << c.child;
    EXPECT_EQ(items[0], c.expected) << c.child;
  }
  // Run properties, deleted text, unknown elements and text directly inside the run give no item,
  // and none of them leaves an empty placeholder behind.
  EXPECT_TRUE(content("<w:r><w:rPr/><w:delText>x</w:delText><w:unknown/>text</w:r>").empty());
}

TEST(RunContentReader, TextLineBreaksAndSpaces) {
  // Character references keep the carriage returns past the XML reader's line-end handling.
  EXPECT_EQ(only<rc::Text>("<w:r><w:t>a&#13;&#10;b&#13;c&#10;d</w:t></w:r>").text, "a b c d");
  // Leading, trailing and doubled spaces are kept even without xml:space; that attribute only sets
  // the flag stored beside the text.
  EXPECT_EQ(only<rc::Text>("<w:r><w:t>  two  spaces </w:t></w:r>").text, "  two  spaces ");
  EXPECT_FALSE(only<rc::Text>(R"(<w:r><w:t xml:space="Preserve">x</w:t></w:r>)").preserve_space);
  // An empty w:t still gives an item, so its flag is not lost. The value in the check above has a
  // capital P and does not count as preserve.
  EXPECT_EQ(only<rc::Text>(R"(<w:r><w:t xml:space="preserve"/></w:r>)"), (rc::Text{"", true}));
  // The prefixed attribute decides; a bare one counts only without it.
  const struct {
    const char* attributes;
    std::optional<bool> preserve_space;
  } spaces[] = {
      {R"(space="preserve")", true},
      {R"(space="preserve" xml:space="default")", std::nullopt},
      {R"(space="default" xml:space="preserve")", true},
      {R"(xml:spacex="preserve")", std::nullopt},
      {R"(xml:space="preservex")", std::nullopt},
  };
  // In the second row the bare attribute says preserve but the prefixed one says default, which
  // leaves the flag absent; in the third row the roles are swapped and the flag is set. The last
  // two rows show that both the name and the value must match in full, not just at the start.
  for (const auto& c : spaces) {
    const std::string run = std::string("<w:r><w:t ") + c.attributes + ">x</w:t></w:r>";
    EXPECT_EQ(only<rc::Text>(run).preserve_space, c.preserve_space) << c.attributes;
  }
}

TEST(RunContentReader, DrawingObjects) {
  // The item keeps the whole element as XML, including the namespace declaration on the inner
  // shape, and its kind is the element's local name.
  const auto drawing = only<rc::OpaqueDrawing>(R"(<w:r><w:pict><v:shape xmlns:v="urn:v"/></w:pict></w:r>)");
  EXPECT_EQ(drawing.kind, "pict");
  EXPECT_EQ(*drawing.xml, R"(<w:pict><v:shape xmlns:v="urn:v"/></w:pict>)");
  // The w:pict sits below an unknown wrapper, so a drawing is looked for at any depth of the
  // branch. What is kept is the whole AlternateContent, not just the branch in which the drawing
  // was found.
  const auto alternate = only<rc::OpaqueDrawing>(
      R"(<w:r><mc:AlternateContent><mc:Choice/><mc:Fallback><x:deep xmlns:x="urn:x"><w:pict/></x:deep>)"
      R"(</mc:Fallback></mc:AlternateContent></w:r>)");
  EXPECT_EQ(alternate.kind, "alternateContent");
  EXPECT_TRUE(alternate.xml->starts_with("<mc:AlternateContent>"));
}

// Text of the items read, tabs as "\t"; other items leave nothing.
std::string item_text(std::string_view run) {
  std::string text;
  for (const model::RunContent& item : content(run)) {
    if (const auto* t = std::get_if<rc::Text>(&item)) text += t->text;
    if (std::holds_alternative<rc::Tab>(item)) text += '\t';
  }
  return text;
}

TEST(RunContentReader, AlternateContentReadsItsChosenBranch) {
  // A Choice is taken when every prefix in its Requires is supported, and the first such Choice
  // wins. The list is split at spaces and tabs: w14 followed by cx1 fails because of cx1, while
  // w14 and w15 with a tab between them pass. A Choice without Requires is taken too. If no Choice
  // fits and there is no Fallback, nothing is read. A branch may hold another AlternateContent,
  // which is resolved in the same way.
  const struct {
    const char* branches;
    const char* text;
  } cases[] = {
      {R"(<mc:Choice Requires="w16se"><w16se:symEx w16se:char="2764"/></mc:Choice>)"
       R"(<mc:Fallback><w:t>&#x2764;</w:t></mc:Fallback>)",
       "\u2764"},
      {R"(<mc:Choice Requires="wps"><w:t>a</w:t></mc:Choice><mc:Fallback><w:t>b</w:t></mc:Fallback>)", "a"},
      {R"(<mc:Choice Requires="w14 cx1"><w:t>a</w:t></mc:Choice>)"
       R"(<mc:Choice Requires=" w14&#9;w15 "><w:t>b</w:t><w:tab/></mc:Choice><mc:Fallback><w:t>c</w:t></mc:Fallback>)",
       "b\t"},
      {R"(<mc:Choice><w:t>a</w:t></mc:Choice>)", "a"},
      {R"(<mc:Choice Requires="x"><w:t>a</w:t></mc:Choice>)", ""},
      {R"(<mc:Fallback><mc:AlternateContent><mc:Choice Requires="x"/><mc:Fallback><w:t>deep</w:t></mc:Fallback>)"
       R"(</mc:AlternateContent></mc:Fallback>)",
       "deep"},
  };
  for (const auto& c : cases) {
    // The brackets before and after show that the branch's items land at the place of the
    // AlternateContent, and that reading goes on after it even when no branch gave anything.
    const std::string run = std::string("<w:r><w:t>[</w:t><mc:AlternateContent>") + c.branches +
                            "</mc:AlternateContent><w:t>]</w:t></w:r>";
    EXPECT_EQ(item_text(run), std::string("[") + c.text + "]") << c.branches;
  }
}

TEST(RunContentReader, RubyBaseIsTheRunText) {
  // The runs inside the base are flattened into the items of the outer run, one after the other,
  // and the guide text in w:rt is left out. A ruby that has only a guide and no base gives no
  // items.
  EXPECT_EQ(item_text("<w:r><w:ruby><w:rubyPr/><w:rt><w:r><w:t>\u3068\u3046\u304D\u3087\u3046</w:t></w:r></w:rt>"
                      "<w:rubyBase><w:r><w:t>\u6771</w:t></w:r><w:r><w:t>\u4EAC</w:t><w:drawing/></w:r>"
                      "</w:rubyBase></w:ruby><w:t>!</w:t></w:r>"),
            "\u6771\u4EAC!");
  EXPECT_TRUE(content("<w:r><w:ruby><w:rt><w:r><w:t>guide</w:t></w:r></w:rt></w:ruby></w:r>").empty());
  // A ruby nested in a base is not read, so no depth of nesting makes reading recurse.
  std::string nested;
  for (int i = 0; i < 20000; ++i) nested += "<w:ruby><w:rubyBase><w:r>";
  nested += "<w:t>in</w:t>";
  for (int i = 0; i < 20000; ++i) nested += "</w:r></w:rubyBase></w:ruby>";
  // Each of the 20000 rounds opens three elements, so the tree is about 60000 levels deep. The
  // parser's depth limit is raised above that so the tree reaches the content reader instead of
  // being refused earlier.
  xml::XmlLimits limits;
  limits.xmlDepth = 100000;
  xml::XmlBudget budget(limits);
  auto tree = xml::parse_xml_tree("<w:r" + std::string(testing::kNamespaces) + ">" + nested + "</w:r>", "t.xml",
                                  budget);
  ASSERT_TRUE(tree) << tree.error().message();
  // The outer base holds a run whose only child is another ruby. That one is skipped, so the text
  // at the bottom is not found and the list is empty.
  EXPECT_TRUE(read_run_content(tree->root()->children).empty());
}

TEST(RunContentReader, FormFieldData) {
  // The text input decides the control type although a checkBox follows it. An empty w:enabled
  // counts as true, while calcOnExit is explicitly off and is stored as false, not as absent.
  const auto text = only<rc::FieldChar>(
      R"(<w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val="Text1"/><w:enabled/>)"
      R"(<w:calcOnExit w:val="0"/><w:textInput><w:type w:val="number"/><w:default w:val="5"/>)"
      R"(</w:textInput><w:checkBox/></w:ffData></w:fldChar></w:r>)");
  ASSERT_TRUE(text.form_data);
  const model::FieldFormData& data = *text.form_data;
  EXPECT_EQ(data.name, "Text1");
  EXPECT_EQ(data.enabled, true);
  EXPECT_EQ(data.calculate_on_exit, false);
  EXPECT_EQ(data.control_type, "text");
  EXPECT_EQ(data.text_type, "number");
  EXPECT_EQ(data.default_value, "5");
  EXPECT_FALSE(data.checked);

  struct Case {
    const char* ff_data;
    std::optional<double> checkbox_size;
    std::optional<double> selected_index;
  };
  // Numbers outside their range are dropped, not clamped: a checkbox size may go up to 3276 and a
  // list result up to 999, and the result must be a whole number. The form data itself is still
  // there in these cases, since the control element alone is enough to keep it.
  const Case cases[] = {
      {R"(<w:checkBox><w:size w:val=" 3276 "/></w:checkBox>)", 3276.0, std::nullopt},
      {R"(<w:checkBox><w:size w:val="3277"/></w:checkBox>)", std::nullopt, std::nullopt},
      {R"(<w:ddList><w:result w:val="999"/></w:ddList>)", std::nullopt, 999.0},
      {R"(<w:ddList><w:result w:val="1000"/></w:ddList>)", std::nullopt, std::nullopt},
      {R"(<w:ddList><w:result w:val="1.5"/></w:ddList>)", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto item = only<rc::FieldChar>(std::string("<w:r><w:fldChar><w:ffData>") + c.ff_data +
                                          "</w:ffData></w:fldChar></w:r>");
    ASSERT_TRUE(item.form_data) << c.ff_data;
    EXPECT_EQ(item.form_data->checkbox_size, c.checkbox_size) << c.ff_data;
    EXPECT_EQ(item.form_data->selected_index, c.selected_index) << c.ff_data;
  }
  // A name without a value adds nothing, and form data with nothing in it is left absent.
  EXPECT_FALSE(only<rc::FieldChar>("<w:r><w:fldChar><w:ffData><w:name/></w:ffData></w:fldChar></w:r>").form_data);
}

TEST(RunContentReader, CollectChildVals) {
  std::string list = "<w:ddList>";
  // There is one entry more than the cap passed below, so the result shows that collecting stops
  // at exactly 1000.
  for (int i = 0; i < 1001; ++i) list += R"(<w:listEntry w:val="e"/>)";
  list += "</w:ddList>";
  Fragment many(list);
  EXPECT_EQ(collect_child_vals(many.children(), "w", "listEntry", 1000).size(), 1000u);
  Fragment mixed(R"(<w:ddList><w:listEntry/><x:listEntry xmlns:x="urn:x" w:val=")" + std::string(300, 'y') +
                 R"("/><w:other w:val="z"/></w:ddList>)");
  // An entry without w:val counts as an empty text, so positions in the list stay right. Entries
  // are matched by local name under any prefix, while the value is read from the attribute with
  // the given prefix. Longer values are cut to 255 characters, and elements of another name are
  // passed over.
  EXPECT_EQ(collect_child_vals(mixed.children(), "w", "listEntry", 10),
            (std::vector<std::string>{"", std::string(255, 'y')}));
}

// The sizes tell the layers apart: 99 comes from the default paragraph style and must not reach a
// run, and 22 comes from the default character style. Strong sets only bold, so whatever else a
// Strong run shows has come from another layer.
StyleTable styles_with_default_character() {
  model::StyleDefinition paragraph_default;
  paragraph_default.style_id = "Normal";
  paragraph_default.type = "paragraph";
  paragraph_default.is_default = true;
  paragraph_default.r_pr.emplace().font_size = 99;
  model::StyleDefinition character_default;
  character_default.style_id = "DefaultFont";
  character_default.type = "character";
  character_default.is_default = true;
  character_default.r_pr.emplace().font_size = 22;
  model::StyleDefinition strong;
  strong.style_id = "Strong";
  strong.type = "character";
  strong.r_pr.emplace().bold = true;
  return StyleTable({paragraph_default, character_default, strong});
}

TEST(RunReader, EffectiveFormattingLayers) {
  const StyleTable styles = styles_with_default_character();
  model::TextFormatting defaults;
  defaults.italic = true;
  defaults.font_size = 20;

  Fragment empty("<w:r/>");
  // Even an empty run has effective formatting once there are layers. The default character
  // style's size of 22 beats the 20 of the defaults, while italic, which the style does not set,
  // comes through from them. The run's own formatting stays absent, so inherited values are not
  // mistaken for direct ones.
  const ReadRun bare = read_run(empty.children(), nullptr, &styles, &defaults);
  EXPECT_TRUE(bare.run.content.empty());
  EXPECT_FALSE(bare.run.formatting);
  EXPECT_FALSE(bare.run.property_changes);
  ASSERT_TRUE(bare.effective_formatting);
  EXPECT_EQ(bare.effective_formatting->font_size, 22.0);
  EXPECT_EQ(bare.effective_formatting->italic, true);

  Fragment styled(R"(<w:r><w:rPr><w:rStyle w:val="Strong"/><w:i w:val="0"/></w:rPr><w:t>x</w:t></w:r>)");
  // Bold comes from the named style, and the direct w:i with value 0 overrides the italic of the
  // defaults: direct properties are the last layer.
  const ReadRun run = read_run(styled.children(), nullptr, &styles, &defaults);
  EXPECT_EQ(run.effective_formatting->bold, true);
  EXPECT_EQ(run.effective_formatting->italic, false);
  EXPECT_EQ(run.effective_formatting->style_id, "Strong");

  Fragment missing(R"(<w:r><w:rPr><w:rStyle w:val="Nope"/><w:b/></w:rPr></w:r>)");
  // A style id that is not in the table is no error; the default character style applies, hence
  // 22, with the run's own bold on top.
  const ReadRun missing_style = read_run(missing.children(), nullptr, &styles, nullptr);
  EXPECT_EQ(missing_style.effective_formatting->bold, true);
  EXPECT_EQ(missing_style.effective_formatting->font_size, 22.0);

  // With no styles, no defaults and no direct properties there is nothing to combine, so the
  // result is absent instead of an empty record.
  const ReadRun no_layers = read_run(empty.children(), nullptr, nullptr, nullptr);
  EXPECT_FALSE(no_layers.effective_formatting);
}

TEST(RunReader, PropertyChanges) {
  // The first change has flawed data that is repaired: the negative id becomes 0, the blank author
  // becomes Unknown and the date is trimmed. The second has an empty rsid, which is stored as
  // absent.
  Fragment two(R"(<w:r><w:rPr><w:b/><w:rPrChange w:id="-4" w:author="  " w:date=" 2024 ">)"
               R"(<w:rPr><w:i/></w:rPr></w:rPrChange><w:rPrChange w:id="9" w:author=" Ann " w:rsid="">)"
               R"(</w:rPrChange></w:rPr></w:r>)");
  const ReadRun run = read_run(two.children(), nullptr, nullptr, nullptr);
  ASSERT_TRUE(run.run.property_changes);
  ASSERT_EQ(run.run.property_changes->size(), 2u);
  const auto& first = (*run.run.property_changes)[0];
  EXPECT_EQ(first.info, (model::PropertyChangeInfo{0.0, "Unknown", "2024", std::nullopt}));
  EXPECT_EQ(first.previous_formatting->italic, true);
  // Each change records the formatting before it and the run's present formatting. The old
  // formatting comes from the w:rPr inside the change, so the second change, which has none,
  // leaves it absent.
  EXPECT_EQ(first.current_formatting, run.run.formatting);
  const auto& second = (*run.run.property_changes)[1];
  EXPECT_EQ(second.info, (model::PropertyChangeInfo{9.0, "Ann", std::nullopt, std::nullopt}));
  EXPECT_FALSE(second.previous_formatting);

  Fragment dropped(R"(<w:r><w:rPr><w:rPrChange w:id="1"/></w:rPr></w:r>)");
  // A change that carries just an id is dropped. With no change left, the list itself is absent,
  // not empty.
  EXPECT_FALSE(read_run(dropped.children(), nullptr, nullptr, nullptr).run.property_changes);
}

TEST(SubtreeWalks, DeepTreesDoNotRecurse) {
  // Built by hand: the XML reader would refuse this depth.
  constexpr int kDepth = 100000;
  xml::XmlElement root("w:r");
  xml::XmlElement* tip = &root;
  for (int i = 0; i < kDepth; ++i) {
    tip->children.push_back(xml::XmlNode{xml::XmlElement("x:wrap")});
    // The pointer leads into the child list of the parent, which receives no further child after
    // this push, so it stays valid while the chain grows below it.
    tip = tip->children.back().as_element();
  }
  tip->children.push_back(xml::XmlNode{xml::XmlText{"deep"}});
  tip->children.push_back(xml::XmlNode{xml::XmlCData{"skipped"}});
  std::string text;
  append_text(root, text);
  // Text from any depth is collected in full, but the CDATA node beside it is left out, as it is
  // for instruction text.
  EXPECT_EQ(text, "deep");
  const xml::XmlNode node{root};
  EXPECT_FALSE(contains_drawing_object(node));
  tip->children.push_back(xml::XmlNode{xml::XmlElement("w:drawing")});
  EXPECT_TRUE(contains_drawing_object(xml::XmlNode{root}));
  // Only elements count as drawing objects; a text node that merely spells the word does not.
  EXPECT_FALSE(contains_drawing_object(xml::XmlNode{xml::XmlText{"drawing"}}));
}

}  // namespace
}  // namespace qo::reader
