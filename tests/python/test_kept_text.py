"""Text held by elements that only wrap it is read in place: bidirectional embeddings, alternate
content, ruby, links nested in links and links inside deletions; the text reaches the views, the
exports and Markdown."""
import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para, run

MC = 'xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"'
W16SE = 'xmlns:w16se="http://schemas.microsoft.com/office/word/2015/wordml/symex"'


def symbol(char, fallback):
    """A run holding an emoji the way current writers store it: a symbol choice and a text fallback."""
    return (f'<w:r><mc:AlternateContent {MC}><mc:Choice Requires="w16se" {W16SE}>'
            f'<w16se:symEx w16se:font="Segoe UI Emoji" w16se:char="{char}"/></mc:Choice>'
            f'<mc:Fallback><w:t>{fallback}</w:t></mc:Fallback></mc:AlternateContent></w:r>')


RUBY = ('<w:r><w:ruby><w:rubyPr><w:rubyAlign w:val="distributeSpace"/></w:rubyPr>'
        '<w:rt><w:r><w:t>とうきょう</w:t></w:r></w:rt>'
        '<w:rubyBase><w:r><w:t>東京</w:t></w:r></w:rubyBase></w:ruby></w:r>')

CASES = {
    "bdo": (para(run("Call "), '<w:bdo w:val="ltr">' + run("(315) 857-5019") + "</w:bdo>"),
            "Call (315) 857-5019"),
    "dir": (para('<w:dir w:val="rtl">' + run("محتويات") + '<w:dir w:val="ltr">' + run(" 12") +
                 "</w:dir></w:dir>"), "محتويات 12"),
    "symbols": (para(run("Colored:"), symbol("2764", "❤"), run("\ufe0f"), symbol("1F60F", "😏"),
                     symbol("1F4D6", "📖")), "Colored:❤️😏📖"),
    "ruby": (para(RUBY), "東京"),
    "nested link": (para('<w:hyperlink w:anchor="_Toc1">' + run("Intro\t") +
                         '<w:hyperlink w:anchor="_Toc1">' + run("12") + "</w:hyperlink></w:hyperlink>"),
                    "Intro\t12"),
}


@pytest.mark.parametrize("name", CASES)
def test_wrapped_text_is_the_paragraph_text(name):
    body, text = CASES[name]
    document = m.Document.open(docx(body))
    assert document.paragraphs()[0].text == text
    assert document.text == text
    markdown = document.export_markdown(revision_view="accepted")["markdown"]
    assert all(word in markdown for word in text.split())


def test_ruby_guide_text_stays_out():
    document = m.Document.open(docx(para(RUBY)))
    assert "とうきょう" not in document.export_markdown(revision_view="accepted")["markdown"]
    assert [r.text for r in document.paragraphs()[0].runs] == ["東京"]


def test_link_inside_a_deletion_keeps_its_text_in_the_original_view():
    body = para(run("Keep "), '<w:del w:id="1" w:author="A"><w:hyperlink w:anchor="x">'
                '<w:r><w:delText>gone</w:delText></w:r></w:hyperlink></w:del>')
    document = m.Document.open(docx(body))
    original = document.export_markdown(revision_view="original")["markdown"]
    accepted = document.export_markdown(revision_view="accepted")["markdown"]
    assert "gone" in original
    assert "gone" not in accepted


def field_char(kind):
    return f'<w:r><w:fldChar w:fldCharType="{kind}"/></w:r>'


def test_fields_and_controls_inside_tracked_changes_keep_their_text():
    deleted_link = ('<w:del w:id="3" w:author="A">' + field_char("begin") +
                    '<w:r><w:delInstrText> HYPERLINK "https://example.com/" </w:delInstrText></w:r>' +
                    field_char("separate") + "<w:r><w:delText>old site</w:delText></w:r>" + field_char("end") +
                    '<w:fldSimple w:instr=" PAGE "><w:r><w:delText>7</w:delText></w:r></w:fldSimple></w:del>')
    inserted_control = ('<w:ins w:id="5" w:author="A"><w:sdt><w:sdtPr><w:tag w:val="t"/></w:sdtPr>'
                        "<w:sdtContent>" + run("new text") + "</w:sdtContent></w:sdt></w:ins>")
    document = m.Document.open(docx(para(run("See "), deleted_link, inserted_control)))
    original = document.export_markdown(revision_view="original")["markdown"]
    accepted = document.export_markdown(revision_view="accepted")["markdown"]
    assert "old site7" in original and "new text" not in original
    assert "new text" in accepted and "old site" not in accepted


def test_tracked_changes_inside_a_link_show_in_their_views():
    link = ('<w:hyperlink w:anchor="top">' + run("Read ") + '<w:ins w:id="1" w:author="A">' + run("this") +
            '</w:ins><w:del w:id="2" w:author="A"><w:r><w:delText>that</w:delText></w:r></w:del></w:hyperlink>')
    document = m.Document.open(docx(para(link)))
    accepted = document.export_markdown(revision_view="accepted")["markdown"]
    original = document.export_markdown(revision_view="original")["markdown"]
    assert "this" in accepted and "that" not in accepted
    assert "that" in original and "this" not in original


def field_char(kind):
    return f'<w:r><w:fldChar w:fldCharType="{kind}"/></w:r>'


def complex_field(instruction, *result):
    return (field_char("begin") + f"<w:r><w:instrText>{instruction}</w:instrText></w:r>" + field_char("separate") +
            "".join(result) + field_char("end"))


# A field's result may hold further fields and links; their text is the field's text too.
NESTED_RESULTS = {
    "complex in complex": (complex_field("IF 1 = 1 x", run("Page "), complex_field("PAGE", run("3")), run(".")),
                           "Page 3."),
    "simple in simple": ('<w:fldSimple w:instr="IF 1 = 1 x"><w:fldSimple w:instr="PAGE">' + run("3") +
                         "</w:fldSimple></w:fldSimple>", "3"),
    "link in simple": ('<w:fldSimple w:instr="REF a \\h"><w:hyperlink w:anchor="a">' + run("see a") +
                       "</w:hyperlink></w:fldSimple>", "see a"),
}


@pytest.mark.parametrize("name", NESTED_RESULTS)
def test_fields_nested_in_a_result_keep_their_text(name):
    content, text = NESTED_RESULTS[name]
    document = m.Document.open(docx(para(run("[") + content + run("]"))))
    paragraph = document.paragraphs()[0]
    assert paragraph.text == f"[{text}]"
    assert "".join(r.text for r in paragraph.runs) == f"[{text}]"
    markdown = document.export_markdown(revision_view="accepted")["markdown"]
    assert all(word in markdown for word in text.split())
