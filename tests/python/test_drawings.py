"""Drawings in runs: SmartArt diagrams and the warnings that tell why one was not drawn."""
import io
import zipfile

import pytest

import _quillorchard_docx as m
from docx_fixtures import REL, docx, para, run

RELS_NS = "http://schemas.openxmlformats.org/package/2006/relationships"
DGM = "http://schemas.openxmlformats.org/drawingml/2006/diagram"

DIAGRAM = (
    '<w:drawing><wp:inline xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">'
    '<wp:extent cx="5486400" cy="3200400"/><wp:docPr id="1" name="Diagram 1"/>'
    '<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">'
    f'<a:graphicData uri="{DGM}"><dgm:relIds xmlns:dgm="{DGM}" r:dm="rId10" r:lo="rId11"/>'
    "</a:graphicData></a:graphic></wp:inline></w:drawing>"
)

NO_DATA = "SmartArt diagram was skipped: no diagram data part was found."
BAD_LAYOUT = "SmartArt diagram fallback was skipped: layout is not one of basic list, process, or hierarchy."


def rels(*relationships):
    items = "".join(
        f'<Relationship Id="{rid}" Type="{REL}/{kind}" Target="{target}"/>'
        for rid, kind, target in relationships
    )
    return f'<?xml version="1.0"?><Relationships xmlns="{RELS_NS}">{items}</Relationships>'


def diagram_docx(relationships, parts):
    extra = {"word/_rels/document.xml.rels": rels(*relationships)}
    extra.update(parts)
    return docx(para(run(DIAGRAM)), extra)


DATA = (
    f'<dgm:dataModel xmlns:dgm="{DGM}" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">'
    '<dgm:ptLst><dgm:pt modelId="1"><dgm:t><a:p><a:r><a:t>One</a:t></a:r></a:p></dgm:t></dgm:pt>'
    "</dgm:ptLst></dgm:dataModel>"
)
DIAGRAM_RELS = [("rId10", "diagramData", "diagrams/data1.xml"),
                ("rId11", "diagramLayout", "diagrams/layout1.xml")]


def layout(text):
    return f'<dgm:layoutDef xmlns:dgm="{DGM}">{text}</dgm:layoutDef>'


def test_diagram_without_data_relationship_is_skipped_with_a_warning():
    data = diagram_docx([("rId1", "styles", "styles.xml")], {})
    doc = m.Document.open(data)
    assert NO_DATA in doc.warnings
    assert doc.text == ""


def test_diagram_without_its_parts_is_saved_as_it_was_read():
    doc = m.Document.open(diagram_docx([("rId1", "styles", "styles.xml")], {}))
    saved = doc.save()
    with zipfile.ZipFile(io.BytesIO(saved)) as archive:
        body = archive.read("word/document.xml").decode()
    assert f'<dgm:relIds xmlns:dgm="{DGM}" r:dm="rId10" r:lo="rId11"/>' in body
    assert NO_DATA in m.Document.open(saved).warnings


def test_unsupported_layout_is_skipped_even_when_it_names_a_hierarchy():
    data = diagram_docx(DIAGRAM_RELS, {
        "word/diagrams/data1.xml": DATA,
        "word/diagrams/layout1.xml": layout('<dgm:title val="Cycle"/><dgm:desc val="hierarchy"/>'),
    })
    doc = m.Document.open(data)
    assert doc.warnings.count(BAD_LAYOUT) == 1
    assert NO_DATA not in doc.warnings


def test_malformed_data_part_fails_the_open():
    data = diagram_docx(DIAGRAM_RELS, {
        "word/diagrams/data1.xml": "<dgm:dataModel><dgm:ptLst>",
        "word/diagrams/layout1.xml": layout('<dgm:title val="Basic Process"/>'),
    })
    with pytest.raises(m.ParseError) as raised:
        m.Document.open(data)
    assert str(raised.value).startswith("malformed XML in SmartArt data at byte ")


def test_drawn_diagram_opens_without_warnings():
    data = diagram_docx(DIAGRAM_RELS, {
        "word/diagrams/data1.xml": DATA,
        "word/diagrams/layout1.xml": layout('<dgm:title val="Basic Process"/>'),
    })
    assert m.Document.open(data).warnings == []


def test_diagram_with_a_drawing_part_is_drawn_whatever_its_layout():
    drawing = (
        '<dsp:drawing xmlns:dsp="http://schemas.microsoft.com/office/drawing/2008/diagram" '
        'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><dsp:spTree>'
        '<dsp:sp><dsp:nvSpPr><dsp:cNvPr id="1" name=""/></dsp:nvSpPr><dsp:spPr>'
        '<a:prstGeom prst="ellipse"/></dsp:spPr><dsp:txBody><a:p><a:r><a:t>One</a:t></a:r></a:p>'
        "</dsp:txBody></dsp:sp></dsp:spTree></dsp:drawing>"
    )
    parts = {
        "word/diagrams/data1.xml": DATA,
        "word/diagrams/layout1.xml": layout('<dgm:title val="Cycle"/>'),
    }
    # Without the drawing part the layout is refused; with it the diagram is drawn from it.
    assert BAD_LAYOUT in m.Document.open(diagram_docx(DIAGRAM_RELS, parts)).warnings
    parts["word/diagrams/Drawing1.XML"] = drawing
    assert m.Document.open(diagram_docx(DIAGRAM_RELS, parts)).warnings == []
