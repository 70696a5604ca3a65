/*
 * Compares the XML text that write_run produces for a run with the exact text expected. The
 * helpers build a model::Run, pass it to write_run with a context and flatten the result to a
 * string, so markup and error messages are compared the same way. The context carries state
 * between writes: pending_page_breaks is filled before a write and cleared by it, and the last
 * test keeps one context across several writes to show this.
 */
#include "package/writer/serialize/run_writer.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/chart.h"
#include "writer/serialize/serializer_fixtures.h"

namespace qo::writer {
namespace {

namespace rc = model::run_content;
using testing::make_context;
using testing::text_or_error;

// A new context for each call keeps the pending page breaks of one case out of the next. A failure
// comes back as its message, so a table row can expect an error just as it expects markup.
std::string run_writer_written(const model::Run& run) {
  auto context = make_context();
  return text_or_error(write_run(run, context));
}

std::string with_item(model::RunContent item) {
  model::Run run;
  run.content.push_back(std::move(item));
  return run_writer_written(run);
}

model::FieldFormData form(std::string type) {
  model::FieldFormData data;
  data.control_type = std::move(type);
  return data;
}

// The field type stays at its default, which the expected texts show to be "begin"; the form data
// is written inside that w:fldChar.
rc::FieldChar begin_with(model::FieldFormData data) {
  rc::FieldChar item;
  item.form_data = std::move(data);
  return item;
}

TEST(RunWriter, ContentItems) {
  model::FieldFormData text_input = form("text");
  text_input.name = "Name";
  text_input.enabled = true;
  text_input.calculate_on_exit = false;
  text_input.help_text = "h";
  text_input.text_type = "regular";
  text_input.default_value = "d";
  text_input.text_format = "UPPERCASE";
  model::FieldFormData box = form("checkbox");
  // With no size set, the box gets w:sizeAuto. An explicit false still writes w:default with 0,
  // whereas the sized box below sets neither state and writes neither element.
  box.default_checked = false;
  box.checked = true;
  model::FieldFormData sized = form("checkbox");
  sized.checkbox_size = 24;
  model::FieldFormData list = form("dropDown");
  list.selected_index = 1;
  list.list_entries = std::vector<std::string>{"a", "b&c"};
  // No element of its own exists for this type, so only the status text reaches w:ffData.
  model::FieldFormData other = form("signature");
  other.status_text = "s";

  struct Case {
    const char* name;
    model::RunContent item;
    std::string expected;
  };
  // Text is marked as preserved when it starts or ends with a space, holds two in a row, or has
  // its flag set. Tabs and line feeds cut it into pieces that are judged separately: "a \tb\n\n
  // c\t" gives preserved "a ", a tab, plain "b", two breaks, preserved " c" and a tab. Characters
  // that XML does not allow, 0x01 and U+FFFE here, are dropped. An unknown break type is left out,
  // but the break itself stays.
  const Case cases[] = {
      {"leading space", rc::Text{" a", {}}, R"(<w:r><w:t xml:space="preserve"> a</w:t></w:r>)"},
      {"trailing space", rc::Text{"a ", {}}, R"(<w:r><w:t xml:space="preserve">a </w:t></w:r>)"},
      {"two spaces", rc::Text{"a  b", {}}, R"(<w:r><w:t xml:space="preserve">a  b</w:t></w:r>)"},
      {"single inner space", rc::Text{"a b", {}}, "<w:r><w:t>a b</w:t></w:r>"},
      {"leading tab", rc::Text{"\ta", {}}, "<w:r><w:tab/><w:t>a</w:t></w:r>"},
      {"tabs and line feeds as elements", rc::Text{"a \tb\n\n c\t", {}},
       R"(<w:r><w:t xml:space="preserve">a </w:t><w:tab/><w:t>b</w:t><w:br/><w:br/><w:t xml:space="preserve"> c</w:t><w:tab/></w:r>)"},
      {"empty text", rc::Text{"", {}}, "<w:r><w:t></w:t></w:r>"},
      {"empty text kept as preserved", rc::Text{"", true}, R"(<w:r><w:t xml:space="preserve"></w:t></w:r>)"},
      {"escaped, illegal characters dropped", rc::Text{"<a&\x01\xEF\xBF\xBE>", {}},
       "<w:r><w:t>&lt;a&amp;&gt;</w:t></w:r>"},
      {"tab", rc::Tab{}, "<w:r><w:tab/></w:r>"},
      {"wrapping break, clear none", rc::Break{"textWrapping", "none"}, R"(<w:r><w:br w:type="textWrapping"/></w:r>)"},
      {"wrapping break, clear all", rc::Break{"textWrapping", "all"},
       R"(<w:r><w:br w:type="textWrapping" w:clear="all"/></w:r>)"},
      {"page break keeps its clear", rc::Break{"page", "left"}, R"(<w:r><w:br w:type="page" w:clear="left"/></w:r>)"},
      {"type-less break keeps its clear", rc::Break{std::nullopt, "all"}, R"(<w:r><w:br w:clear="all"/></w:r>)"},
      {"unknown break type", rc::Break{"line", ""}, "<w:r><w:br/></w:r>"},
      {"symbol", rc::Symbol{model::Owned<std::string>("Wingdings"), model::Owned<std::string>("F0E0")}, R"(<w:r><w:sym w:font="Wingdings" w:char="F0E0"/></w:r>)"},
      {"footnote reference", rc::FootnoteRef{2, std::nullopt}, R"(<w:r><w:footnoteReference w:id="2"/></w:r>)"},
      {"custom mark", rc::EndnoteRef{3, true}, R"(<w:r><w:endnoteReference w:id="3" w:customMarkFollows="1"/></w:r>)"},
      {"reference marks", rc::FootnoteRefMark{}, "<w:r><w:footnoteRef/></w:r>"},
      {"separator", rc::ContinuationSeparator{}, "<w:r><w:continuationSeparator/></w:r>"},
      {"comment reference without id", rc::CommentReference{}, "<w:r><w:commentReference/></w:r>"},
      {"comment reference", rc::CommentReference{4}, R"(<w:r><w:commentReference w:id="4"/></w:r>)"},
      {"field character", rc::FieldChar{"begin", true, true, {}},
       R"(<w:r><w:fldChar w:fldCharType="begin" w:fldLock="true" w:dirty="true"/></w:r>)"},
      {"instruction", rc::InstrText{" PAGE "}, R"(<w:r><w:instrText xml:space="preserve"> PAGE </w:instrText></w:r>)"},
      {"hyphens", rc::NoBreakHyphen{}, "<w:r><w:noBreakHyphen/></w:r>"},
      {"text form field", begin_with(text_input),
       R"(<w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val="Name"/><w:enabled/>)"
       R"(<w:calcOnExit w:val="0"/><w:helpText w:val="h"/><w:textInput><w:type w:val="regular"/>)"
       R"(<w:default w:val="d"/><w:format w:val="UPPERCASE"/></w:textInput></w:ffData></w:fldChar></w:r>)"},
      {"check box form field", begin_with(box),
       R"(<w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:checkBox><w:sizeAuto/><w:default w:val="0"/>)"
       R"(<w:checked/></w:checkBox></w:ffData></w:fldChar></w:r>)"},
      {"sized check box", begin_with(sized),
       R"(<w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:checkBox><w:size w:val="24"/></w:checkBox>)"
       R"(</w:ffData></w:fldChar></w:r>)"},
      {"drop-down form field", begin_with(list),
       R"(<w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:ddList><w:result w:val="1"/>)"
       R"(<w:listEntry w:val="a"/><w:listEntry w:val="b&amp;c"/></w:ddList></w:ffData></w:fldChar></w:r>)"},
      {"other form kinds keep the common settings", begin_with(other),
       R"(<w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:statusText w:val="s"/></w:ffData></w:fldChar></w:r>)"},
      {"opaque drawing replayed", rc::OpaqueDrawing{"pict", model::Owned<std::string>(R"(<w:pict><v:rect/></w:pict>)")},
       R"(<w:r><w:pict><v:rect/></w:pict></w:r>)"},
      {"opaque drawing that is no element", rc::OpaqueDrawing{"pict", model::Owned<std::string>("")},
       "canonical encoding failed: replayed fragment must contain exactly one element"},
  };
  for (const Case& c : cases) EXPECT_EQ(with_item(c.item), c.expected) << c.name;
}

TEST(RunWriter, PropertiesAndChanges) {
  EXPECT_EQ(run_writer_written(model::Run{}), "<w:r></w:r>");

  model::Run changed;
  model::RunPropertyChange change;
  // An author made only of spaces becomes "Unknown" and a fractional id falls back to 0. No
  // previous formatting is set, yet the change still needs its empty inner w:rPr.
  change.info.author = "   ";
  change.info.id = 3.5;
  changed.property_changes = std::vector{change};
  EXPECT_EQ(run_writer_written(changed),
            R"(<w:r><w:rPr><w:rPrChange w:id="0" w:author="Unknown"><w:rPr/></w:rPrChange></w:rPr></w:r>)");

  model::Run both = testing::text_run("x");
  both.formatting.emplace().bold = true;
  // The spaces around author and date are trimmed and the whole id 12 is kept. The fourth value
  // leaves no trace in the expected text.
  change.info = {12, " Ann ", " 2024-01-01T00:00:00Z ", "00AB"};
  change.previous_formatting = model::TextFormatting{};
  change.previous_formatting->italic = true;
  model::RunPropertyChange negative;
  // A negative id also becomes 0, and a blank date writes no attribute at all.
  negative.info.id = -1;
  negative.info.author = "B";
  negative.info.date = "  ";
  both.property_changes = std::vector{change, negative};
  EXPECT_EQ(run_writer_written(both),
            R"(<w:r><w:rPr><w:b/><w:rPrChange w:id="12" w:author="Ann" w:date="2024-01-01T00:00:00Z">)"
            R"(<w:rPr><w:i/></w:rPr></w:rPrChange><w:rPrChange w:id="0" w:author="B"><w:rPr/></w:rPrChange>)"
            R"(</w:rPr><w:t>x</w:t></w:r>)");
}

TEST(RunWriter, ChartsReplayTheirDrawing) {
  // A chart run is written from the drawing stored with it, not built from the chart's data, so an
  // empty drawing_xml is an error.
  model::Chart chart;
  EXPECT_EQ(with_item(rc::Chart{model::Owned<model::Chart>(chart)}),
            "canonical encoding failed: chart run carries no drawing to replay");
  chart.drawing_xml = "<w:pict/>";
  EXPECT_EQ(with_item(rc::Chart{model::Owned<model::Chart>(chart)}),
            "canonical encoding failed: validated XML fragment expected w:drawing, found w:pict");
  // The double space before distT must survive, which shows that the fragment is copied as text
  // and not printed anew.
  chart.drawing_xml = R"(<w:drawing><wp:inline  distT="0"/></w:drawing>)";
  EXPECT_EQ(with_item(rc::Chart{model::Owned<model::Chart>(chart)}),
            R"(<w:r><w:drawing><wp:inline  distT="0"/></w:drawing></w:r>)");
}

TEST(RunWriter, PendingPageBreaksAreConsumedOnce) {
  auto context = make_context();
  // Each true flag puts one w:lastRenderedPageBreak ahead of the text and a false one puts none,
  // so these three flags give two.
  context.pending_page_breaks = {true, false, true};
  const model::Run run = testing::text_run("a");
  EXPECT_EQ(*write_run(run, context),
            "<w:r><w:lastRenderedPageBreak/><w:lastRenderedPageBreak/><w:t>a</w:t></w:r>");
  // The same context is used again, and its cleared flags keep the breaks from appearing in a
  // second run.
  EXPECT_EQ(*write_run(run, context), "<w:r><w:t>a</w:t></w:r>");
  // The flags are reset in place, so the vector keeps its three entries instead of becoming empty.
  EXPECT_EQ(context.pending_page_breaks, (std::vector<bool>{false, false, false}));

  // Flags stay cleared when the run fails afterwards.
  context.pending_page_breaks = {true};
  model::Run failing;
  // The empty fragment makes the write fail, and the flag is lost with it: a caller that tries
  // again has to set the flag anew.
  failing.content.push_back(rc::OpaqueDrawing{"pict", model::Owned<std::string>("")});
  EXPECT_FALSE(write_run(failing, context));
  EXPECT_EQ(context.pending_page_breaks, std::vector<bool>{false});
}

}  // namespace
}  // namespace qo::writer
