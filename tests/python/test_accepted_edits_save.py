"""Every edit replace_text accepts saves, and the save writes exactly the new text.

Each row is a paragraph or main part of a shape on which an accepted edit once could not be saved,
or saved something other than the new text. The aimed paragraph stands in the body, in a table
cell and in a block content control. Either the edit is refused, and the document
stays as it was and saves unchanged, or every save after it succeeds and reads back, for an XML
parser and for the engine, with exactly the new text and nothing else changed.
"""
import io
import zipfile
from dataclasses import dataclass

import pytest

import _quillorchard_docx as m
from docx_fixtures import NAMESPACES, para, run, table

etree = pytest.importorskip("lxml.etree")
from only_text_changed import W, aimed_paragraph, assert_only_text_changed  # noqa: E402

PID = "1A2B3C4D"
NEW = "n\u00e9w \u20ac text"  # beyond ASCII and beyond Latin-1
NOT_LOCATED = f'paragraph "{PID}" cannot be located in the opened main part'
UNWRITABLE = f'paragraph "{PID}" is in a main part whose declared encoding cannot be written'
XMLNS_V = 'xmlns:v="urn:schemas-microsoft-com:vml"'
XMLNS_MC = 'xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"'
XMLNS_DRAWING = ('xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" '
                 'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
                 'xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"')


def vml_box(inner):
    return (f'<w:pict><v:shape {XMLNS_V} style="width:90pt;height:40pt"><v:textbox><w:txbxContent>{inner}'
            "</w:txbxContent></v:textbox></v:shape></w:pict>")


def shape_box(inner):
    return (f'<w:drawing><wp:inline {XMLNS_DRAWING}><wp:extent cx="914400" cy="457200"/><wp:docPr id="1" name="Box"/>'
            '<a:graphic><a:graphicData uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape">'
            f"<wps:wsp><wps:spPr/><wps:txbx><w:txbxContent>{inner}</w:txbxContent></wps:txbx><wps:bodyPr/>"
            "</wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing>")


def boxed(box):
    """A paragraph holding a text box whose paragraph carries the aimed paragraph's id."""
    return para(run(box(para("boxed", para_id=PID))))


def both_copies():
    """A paragraph holding a drawing's two copies, each with a text box paragraph carrying the id."""
    inner = para("boxed", para_id=PID)
    return para(run(f'<mc:AlternateContent {XMLNS_MC}><mc:Choice Requires="wps">{shape_box(inner)}</mc:Choice>'
                    f"<mc:Fallback>{vml_box(inner)}</mc:Fallback></mc:AlternateContent>"))


@dataclass
class Case:
    aimed: str = para("old", para_id=PID)
    before: str = ""
    after: str = ""
    encoding: str = "UTF-8"
    refusal: str = ""


CASES = {
    # A text box paragraph in the main part carries the edited paragraph's id.
    "vml text box before": Case(before=boxed(vml_box)),
    "vml text box after": Case(after=boxed(vml_box)),
    "choice and fallback copies of a text box": Case(before=both_copies()),
    "text box and a w:p the document does not read": Case(before="<w:foo><w:p/></w:foo>" + boxed(vml_box)),
    # End tags with white space before their ">".
    "spaces before end tags": Case(aimed=f'<w:p w14:paraId="{PID}"><w:r><w:t>old</w:t ></w:r ></w:p >'),
    "line breaks before end tags": Case(aimed=f'<w:p w14:paraId="{PID}"><w:r><w:t>old</w:t\n></w:r\n></w:p\n\t>'),
    "white space before the run's end tag only": Case(aimed=f'<w:p w14:paraId="{PID}"><w:r w:rsidR="00A1B2C3"><w:rPr>'
                                                            '<w:rFonts w:asciiTheme="minorHAnsi"/><w:b/><w:bCs/>'
                                                            "</w:rPr><w:t>old</w:t></w:r ></w:p>"),
    # Runs of text and tabs, as word processors and the engine itself write them.
    "run of text and tabs": Case(aimed=para(run("a", "<w:tab/>", "b", props="<w:b/>"), para_id=PID)),
    "tabs among layout marks": Case(aimed=f'<w:p w14:paraId="{PID}"><w:proofErr w:type="spellStart"/><w:r>'
                                          "<w:rPr><w:i/></w:rPr><w:tab/><w:t>a</w:t><w:lastRenderedPageBreak/>"
                                          "<w:tab></w:tab></w:r><w:proofErr w:type=\"spellEnd\"/></w:p>"),
    # Main parts declaring an encoding other than UTF-8, their content being ASCII.
    "declared US-ASCII": Case(encoding="US-ASCII"),
    "declared ISO-8859-1": Case(encoding="ISO-8859-1"),
    "declared windows-1252": Case(encoding="windows-1252"),
    "declared Shift_JIS": Case(encoding="Shift_JIS", refusal=UNWRITABLE),
    "declared UTF-16 over ASCII bytes": Case(encoding="UTF-16", refusal=UNWRITABLE),
    # A later paragraph repeats the id, and a w:p the document does not read puts the places out
    # of step: neither the id nor the place tells the paragraph's w:p.
    "repeated id and a w:p the document does not read": Case(after=para("again", para_id=PID) + "<w:foo><w:p/></w:foo>",
                                                             refusal=NOT_LOCATED),
}

PLACES = {
    "body": lambda p: para("before") + p + para("after"),
    "table cell": lambda p: table([[para("left"), p], [para("a"), para("b")]]),
    "content control": lambda p: f'<w:sdt><w:sdtPr><w:alias w:val="Box"/></w:sdtPr><w:sdtContent>{p}</w:sdtContent></w:sdt>',
}


def main_part_of(case, place):
    body = case.before + PLACES[place](case.aimed) + case.after + "<w:sectPr/>"
    text = (f'<?xml version="1.0" encoding="{case.encoding}" standalone="yes"?>'
            f"<w:document {NAMESPACES}><w:body>{body}</w:body></w:document>")
    return text.encode("ascii")


def main_part(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return archive.read("word/document.xml")


def packaged(main):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("word/document.xml", main)
    return buffer.getvalue()


@pytest.mark.parametrize("place", PLACES)
@pytest.mark.parametrize("name", CASES)
def test_an_accepted_edit_saves_exactly_its_text(name, place):
    case = CASES[name]
    opened = main_part_of(case, place)
    data = packaged(opened)
    doc = m.Document.open(data)
    before = doc.paragraph(PID).text
    if case.refusal:
        with pytest.raises(m.UnsupportedEditError) as raised:
            doc.replace_text(PID, NEW)
        assert raised.value.args[0] == case.refusal
        assert doc.paragraph(PID).text == before
        assert main_part(doc.save()) == opened
        return
    doc.replace_text(PID, NEW)
    saved = main_part(doc.save())
    assert_only_text_changed(opened, saved, PID, NEW)
    if case.encoding != "UTF-8":
        assert saved.isascii()  # what ASCII cannot hold stands as character references
    assert m.Document.open(packaged(saved)).paragraph(PID).text == NEW
    # Later edits of the same paragraph save as well.
    doc.replace_text(PID, "a\tb")
    assert_only_text_changed(opened, main_part(doc.save()), PID, "a\tb")


def run_children(main):
    [edited_run] = aimed_paragraph(etree.fromstring(main), PID).findall(f"{{{W}}}r")
    return [etree.QName(child).localname for child in edited_run]


def test_a_paragraph_edited_with_tabs_is_edited_again_after_reopening():
    doc = m.Document.open(packaged(main_part_of(Case(aimed=para(run("old", props="<w:b/>"), para_id=PID)), "body")))
    doc.replace_text(PID, "a\tb")
    first = main_part(doc.save())
    assert run_children(first) == ["rPr", "t", "tab", "t"]

    reopened = m.Document.open(packaged(first))
    [bold] = reopened.paragraph(PID).runs
    assert (reopened.paragraph(PID).text, bold.text, bold.bold) == ("a\tb", "a\tb", True)
    reopened.replace_text(PID, "\tc\t\td")
    second = main_part(reopened.save())
    assert run_children(second) == ["rPr", "tab", "t", "tab", "tab", "t"]
    assert_only_text_changed(first, second, PID, "\tc\t\td")
