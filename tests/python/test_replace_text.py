"""Document.replace_text and the Edit it returns."""
import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, docx_with_header, para, run, table

PID = "1A2B3C4D"
BOLD_HELLO = para(run("Hello", props="<w:b/>"), para_id=PID, style="Heading1", align="center")


def open_body(body):
    return m.Document.open(docx(body))


def test_replacement_keeps_style_and_run_formatting():
    doc = open_body(BOLD_HELLO)
    e = doc.replace_text(PID, "Hi")
    assert (e.story, e.para_id, e.start, e.end) == ("body", PID, 0, 2)
    assert e.new_para_ids == [] and e.revision_ids == []
    assert e.new_para_ids is not e.new_para_ids  # converted anew on every read
    assert repr(e) == 'Edit(para_id="1A2B3C4D", start=0, end=2)'
    p = doc.paragraph(PID)
    assert p.text == "Hi" and [r.text for r in p.runs] == ["Hi"] and p.runs[0].bold is True
    assert (p.style, p.alignment, p.id) == ("Heading1", "center", PID)


def test_views_taken_before_an_edit_keep_what_they_showed():
    cell_pid = "0000000C"
    doc = open_body(BOLD_HELLO + table([[para(run("cell"), para_id=cell_pid)]]))
    listed, looked_up, tables = doc.paragraphs(), doc.paragraph(PID), doc.tables()
    cell_paragraph = tables[0].rows[0].cells[0].paragraphs[0]
    doc.replace_text(PID, "Hi")
    doc.replace_text(cell_pid, "new")
    assert [p.text for p in listed] == ["Hello", "cell"] and looked_up.text == "Hello"
    assert [r.text for r in listed[0].runs] == ["Hello"] and listed[0].runs[0].bold is True
    assert cell_paragraph.text == "cell" and tables[0].rows[0].cells[0].text == "cell"
    assert [p.text for p in doc.paragraphs()] == ["Hi", "new"]


@pytest.mark.parametrize("text, end", [("\U0001F600", 2), ("a\tb", 3), ("", 0)])
def test_offsets_count_utf16_units(text, end):
    doc = open_body(BOLD_HELLO)
    assert doc.replace_text(PID, text).end == end
    assert doc.paragraph(PID).text == text
    assert len(doc.paragraph(PID).runs) == (1 if text else 0)


@pytest.mark.parametrize("text, message", [
    ("a\nb", "inserted text may not contain paragraph or line breaks"),
    ("a\rb", "inserted text may not contain paragraph or line breaks"),
    ("a\x0bb", "inserted text may not contain paragraph or line breaks"),
    ("a\u2028b", "inserted text may not contain paragraph or line breaks"),
    ("a\u2029b", "inserted text may not contain paragraph or line breaks"),
    ("a\x0cb", "inserted text may not contain U+000C, which XML cannot carry"),
    ("a\x00b", "inserted text may not contain U+0000, which XML cannot carry"),
    ("\ufffe", "inserted text may not contain U+FFFE, which XML cannot carry"),
    ("\ud800", "inserted text may not contain U+D800, which XML cannot carry"),
    ("\x01\n", "inserted text may not contain paragraph or line breaks"),
])
def test_refused_texts_leave_the_paragraph(text, message):
    doc = open_body(BOLD_HELLO)
    with pytest.raises(m.EditError) as raised:
        doc.replace_text(PID, text)
    assert raised.value.args[0] == message
    assert doc.paragraph(PID).text == "Hello"


def test_empty_paragraph():
    doc = open_body(para(para_id=PID))
    saved = doc.save()
    e = doc.replace_text(PID, "")
    assert (e.story, e.para_id, e.start, e.end, e.new_para_ids) == ("body", PID, 0, 0, [])
    assert doc.paragraph(PID).runs == [] and doc.save() == saved
    e = doc.replace_text(PID, "x")
    assert (e.start, e.end) == (0, 1)
    [r] = doc.paragraph(PID).runs
    assert r.text == "x" and r.bold is None


@pytest.mark.parametrize("body", [
    para(run("a"), run("b"), para_id=PID),
    para(run("a", "<w:br/>", "b"), para_id=PID),
    para('<w:hyperlink r:id="rId9"><w:r><w:t>link</w:t></w:r></w:hyperlink>', para_id=PID),
])
def test_only_plain_single_run_paragraphs(body):
    doc = open_body(body)
    before = doc.paragraph(PID).text
    with pytest.raises(m.UnsupportedEditError) as raised:
        doc.replace_text(PID, "x")
    assert raised.value.args[0] == 'paragraph "1A2B3C4D" is not a plain single-run paragraph'
    assert doc.paragraph(PID).text == before


def test_lookup_and_argument_errors():
    doc = open_body(BOLD_HELLO)
    with pytest.raises(KeyError) as raised:
        doc.replace_text("DEADBEEF", "x")
    assert raised.value.args[0] == 'paragraph "DEADBEEF" was not found'
    with pytest.raises(KeyError) as raised:
        doc.replace_text("\ud800", "x")
    assert raised.value.args[0] == 'paragraph "\\u{d800}" was not found'
    with pytest.raises(TypeError, match="para_id"):
        doc.replace_text(5, "x")
    with pytest.raises(TypeError, match="'text'"):
        doc.replace_text(PID, b"x")
    with pytest.raises(TypeError):
        doc.replace_text(PID)
    assert doc.replace_text(text="Yo", para_id=PID).end == 2


def test_table_cell_and_sections_show_the_edit():
    cell = para("old", para_id=PID)
    sect = '<w:sectPr><w:pgSz w:w="12240" w:h="15840"/></w:sectPr>'
    doc = open_body(table([[cell, para("right")]]) + para("after", sect=sect) + para("last"))
    assert doc[0].text == doc.paragraph(PID).text == "old"  # lookups made before the edit
    doc.replace_text(PID, "new")
    assert doc[0].text == doc.paragraph(PID).text == doc[PID].text == "new"
    assert [p.text for p in doc.paragraphs()] == ["new", "right", "after", "last"]
    assert doc.tables()[0].rows[0].cells[0].text == "new"
    assert "new" in doc.sections()[0].text


def test_section_copy_follows_a_body_paragraph():
    doc = open_body(BOLD_HELLO + para("two"))
    doc.replace_text(PID, "Hey")
    assert doc.sections()[0].paragraphs[0].text == "Hey"


def test_header_paragraphs_are_not_found():
    doc = m.Document.open(docx_with_header(para("body"), para("Head", para_id="00000009")))
    with pytest.raises(KeyError):
        doc.replace_text("00000009", "x")


def test_fresh_id_from_open_loses_its_restore_entry():
    doc = open_body(para("a", para_id=PID) + para("b", para_id=PID))
    fresh = doc.paragraph_ids[1]
    assert fresh != PID
    doc.replace_text(fresh, "edited")
    assert doc.paragraph(fresh).text == "edited"
