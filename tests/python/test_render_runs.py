"""Rendering what Document.layout builds from runs as documents write them: colours, highlight
names, small capitals and families without a registered face paint instead of failing the page;
text-box content stays inside its box; and the painting work of a page is bounded."""
import json
import pathlib

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para
from test_layout_api import decode_png

DEJAVU = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
DEJAVU_BOLD = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
TOO_COSTLY = "^page is too costly to paint: it needs more than [0-9]+ pixels of painting work$"


@pytest.fixture(scope="module")
def fonts():
    if not DEJAVU.exists() or not DEJAVU_BOLD.exists():
        pytest.skip("DejaVu Sans is not installed")
    return DEJAVU.read_bytes(), DEJAVU_BOLD.read_bytes()


@pytest.fixture
def doc(fonts):
    doc = m.Document.open(docx(para("x")))
    doc.register_font("DejaVu Sans", fonts[0])
    doc.register_font("DejaVu Sans", fonts[1], bold=True)
    return doc


# A 200 x 100 page whose one line of text stands at (10, 10): 40 px of text on a 64 px line.
PAGE = {"pageSize": {"w": 200, "h": 100}, "margins": {"top": 10, "right": 10, "bottom": 10, "left": 10}}


def line_item(text, block_id=1, **run_members):
    run = {"kind": "text", "text": text, "pmStart": 0, "pmEnd": len(text), "fontSize": 30,
           "fontFamily": "DejaVu Sans", **run_members}
    line = {"headRun": 0, "headChar": 0, "tailRun": 0, "tailChar": len(text), "width": 150, "ascent": 48,
            "descent": 16, "lineHeight": 64}
    return {"block": {"kind": "paragraph", "id": block_id, "runs": [run]},
            "measure": {"kind": "paragraph", "lines": [line], "totalHeight": 64}}


def render(doc, measured, options=PAGE):
    layout = doc.layout({"measured": measured, "options": options})
    return decode_png(doc.render_png(layout.display_list).bytes)[2]


def colours(rows):
    return {pixel[:3] for row in rows for pixel in row}


def near(colour, target, slack=8):
    return all(abs(a - b) <= slack for a, b in zip(colour, target))


@pytest.mark.parametrize("members, expected", [
    ({"color": "FF0000"}, (255, 0, 0)),
    ({"color": "#C00000"}, (192, 0, 0)),
    ({"color": "auto"}, (0, 0, 0)),
    ({"color": "mauve-ish"}, (0, 0, 0)),
    ({"color": "darkBlue"}, (0, 0, 128)),
    ({"underline": {"color": "00B050"}, "text": "__"}, (0, 176, 80)),
    ({"highlight": "green", "text": " "}, (0, 255, 0)),
    ({"highlight": "darkBlue", "text": " "}, (0, 0, 128)),
    ({"highlight": "lightGray", "text": " "}, (192, 192, 192)),
    ({"highlight": "yellow", "text": " "}, (255, 255, 0)),
])
def test_run_colours_as_documents_write_them(doc, members, expected):
    text = members.pop("text", "HHHH")
    rows = render(doc, [line_item(text, **members)])
    assert any(near(colour, expected, 2) for colour in colours(rows)), sorted(colours(rows))[:8]


@pytest.mark.parametrize("highlight", ["none", "auto", "chartreuse-ish"])
def test_highlights_without_a_colour_paint_nothing(doc, highlight):
    assert colours(render(doc, [line_item(" ", highlight=highlight)])) == {(255, 255, 255)}


def ink_box(rows):
    """(left, top, right, bottom) of the pixels that are not white."""
    points = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row) if pixel[:3] != (255, 255, 255)]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def test_small_caps_paint_lower_case_as_smaller_capitals(doc):
    # A lower-case letter is its capital at 80 % of the size, on the same baseline.
    small = render(doc, [line_item("h", smallCaps=True)])
    assert small == render(doc, [line_item("H", fontSize=24)])
    assert render(doc, [line_item("H", smallCaps=True)]) == render(doc, [line_item("H")])
    both = ink_box(render(doc, [line_item("Hh", smallCaps=True)]))
    assert both[3] == ink_box(small)[3]


def test_families_without_a_face_fall_back(doc, fonts):
    regular = render(doc, [line_item("Hg")])
    assert render(doc, [line_item("Hg", fontFamily="Arial")]) == regular
    # A bold run takes a bold face when one is registered, whatever its family.
    bold = render(doc, [line_item("Hg", bold=True)])
    assert bold != regular
    assert render(doc, [line_item("Hg", fontFamily="Arial", bold=True)]) == bold
    # An italic run with no italic face registered takes the first face registered.
    assert render(doc, [line_item("Hg", fontFamily="Arial", italic=True)]) == regular
    # With no face at all text is skipped and the page still renders.
    bare = m.Document.open(docx(para("x")))
    assert colours(render(bare, [line_item("Hg", color="FF0000")])) == {(255, 255, 255)}


def test_text_box_content_is_clipped_to_the_box(doc):
    # Four 64 px lines in a 100 x 50 box with a 2 px outline at (10, 10).
    inner = line_item("HHHH", block_id=2)
    inner["measure"]["lines"] *= 4
    inner["measure"]["totalHeight"] = 256
    block = {"kind": "textBox", "id": "tb", "width": 100, "height": 50, "content": [inner["block"]],
             "outlineWidth": 2, "outlineColor": "#0000ff"}
    item = {"block": block, "measure": {"kind": "textBox", "width": 100, "height": 50,
                                        "innerMeasures": [inner["measure"]]}}
    options = {"pageSize": {"w": 200, "h": 200}, "margins": {"top": 10, "right": 10, "bottom": 10, "left": 10}}
    layout = doc.layout({"measured": [item], "options": options})
    texts = [p for p in layout.display_list.to_dict()["pages"][0]["primitives"] if p["kind"] == "text"]
    assert texts and all(t["clipGroup"]["clip"] == {"x": 12, "y": 12, "w": 96, "h": 46} for t in texts)
    rows = decode_png(doc.render_png(layout.display_list).bytes)[2]
    below = [pixel for row in rows[60:] for pixel in row]
    assert all(pixel == (255, 255, 255, 255) for pixel in below)
    inside = [pixel for row in rows[12:58] for pixel in row[12:108]]
    assert any(pixel[:3] == (0, 0, 0) for pixel in inside)


def page_list(*primitives, width=816, height=1056):
    page = {"pageIndex": 0, "width": width, "height": height, "primitives": list(primitives)}
    return m.DisplayList.from_json(json.dumps({"pages": [page]}))


def test_pathological_pages_are_too_costly_to_paint(doc):
    stroke = {"kind": "line", "x1": 0, "y1": 528, "x2": 816, "y2": 528, "strokeWidth": 2000,
              "color": "rgba(0, 0, 0, 0.01)"}
    with pytest.raises(m.RenderError, match=TOO_COSTLY):
        doc.render_png(page_list(*[stroke] * 2000))
    glyphs = [{"id": 43, "x": 0, "y": 1000, "cluster": 0, "advance": 800}] * 2000
    run = {"kind": "glyphRun", "fontId": 0, "size": 1400, "color": "#000000", "text": "H", "glyphs": glyphs}
    with pytest.raises(m.RenderError, match=TOO_COSTLY):
        doc.render_png(page_list(run))
    # Clipped primitives pay for the clip surface they are painted through.
    clipped = {"kind": "rect", "x": 0, "y": 0, "w": 1, "h": 1, "fill": "#000000",
               "clipGroup": {"clip": {"x": 0, "y": 0, "w": 816, "h": 1056}}}
    with pytest.raises(m.RenderError, match=TOO_COSTLY):
        doc.render_png(page_list(*[clipped] * 2000))
    # The same work in fewer pieces paints.
    doc.render_png(page_list(*[stroke] * 20, run | {"glyphs": glyphs[:20]}, *[clipped] * 20))
