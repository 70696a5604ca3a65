"""Rendering what Document.layout builds from runs as documents write them: colours, highlight
names, small capitals and families without a registered face paint instead of failing the page,
and so do the fills and colours of cells, paragraphs, boxes, rules, list markers, picture
outlines, shapes and charts, and shape attributes the rasterizer cannot paint; text-box content stays inside its box; and the painting work of a page is bounded."""
import json
import pathlib

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para
from test_layout_api import decode_png, one_pixel_png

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


def table_item(*cells, width=50, height=20):
    """One row of cells `width` wide and `height` high, each with the given members."""
    block = {"kind": "table", "id": "t", "rows": [{"id": 1, "cells": [{"id": i, "blocks": [], **cell}
                                                                      for i, cell in enumerate(cells)]}]}
    measure = {"kind": "table", "columnWidths": [width] * len(cells), "totalWidth": width * len(cells),
               "totalHeight": height,
               "rows": [{"height": height, "cells": [{"blocks": [], "width": width, "height": height}] * len(cells)}]}
    return {"block": block, "measure": measure}


def test_cell_backgrounds_and_shading_as_documents_write_them(doc):
    # Cells at (10, 10) and (60, 10), 50 x 20; the shaded paragraph below them from y 30.
    shaded = line_item("H", block_id=2)
    shaded["block"]["attrs"] = {"shading": "FFFF00"}
    tall = PAGE | {"pageSize": {"w": 200, "h": 200}}
    rows = render(doc, [table_item({"background": "auto"}, {"background": "D9D9D9"}), shaded], tall)
    assert rows[20][35][:3] == (255, 255, 255)
    assert rows[20][85][:3] == (217, 217, 217)
    assert rows[60][150][:3] == (255, 255, 0)


def paragraph_with(attrs, text="H"):
    item = line_item(text)
    item["block"]["attrs"] = attrs
    return item


def text_box_item(**members):
    block = {"kind": "textBox", "id": "tb", "width": 100, "height": 50, "content": [], **members}
    return {"block": block, "measure": {"kind": "textBox", "width": 100, "height": 50, "innerMeasures": []}}


def picture_item(outline):
    block = {"kind": "image", "id": "i", "src": "rId9", "width": 40, "height": 40, "outline": outline}
    return {"block": block, "measure": {"kind": "image", "width": 40, "height": 40}}


# A rule standing for the run "H" alone on its line: the width of the text, 20 high on the baseline.
RULE = {"height": 20, "noShade": True, "alignment": "left", "pmStart": 0, "pmEnd": 1}


# Each item paints at (10, 10) on a white page; (x, y) is a pixel its colour covers.
@pytest.mark.parametrize("item, x, y, expected", [
    (table_item({"background": "mauve-ish"}), 35, 20, (255, 255, 255)),
    (table_item({"background": "#00B050"}), 35, 20, (0, 176, 80)),
    (table_item({"background": "yellow"}), 35, 20, (255, 255, 0)),
    (paragraph_with({"shading": "auto"}), 150, 40, (255, 255, 255)),
    (paragraph_with({"shading": ""}), 150, 40, (255, 255, 255)),
    (text_box_item(fillColor="C0C0C0"), 50, 30, (192, 192, 192)),
    (text_box_item(fillColor="auto"), 50, 30, (255, 255, 255)),
    (paragraph_with({"horizontalRules": [RULE | {"color": "A0A0A0"}]}), 150, 50, (160, 160, 160)),
    (paragraph_with({"horizontalRules": [RULE | {"color": "auto"}]}), 150, 50, (0, 0, 0)),
    (picture_item({"width": 4, "color": "FF0000"}), 10, 30, (255, 0, 0)),
    (picture_item({"width": 4, "color": "auto"}), 10, 30, (0, 0, 0)),
])
def test_fills_and_colours_as_documents_write_them(doc, item, x, y, expected):
    doc.register_image("rId9", one_pixel_png((0, 0, 255, 255)))
    assert render(doc, [item])[y][x][:3] == expected


@pytest.mark.parametrize("color, expected", [("FF0000", (255, 0, 0)), ("auto", (0, 0, 0)), ("mauve-ish", (0, 0, 0))])
def test_list_marker_colours_as_documents_write_them(doc, color, expected):
    attrs = {"listMarker": "\u25a0", "listMarkerColor": color, "indent": {"left": 40, "hanging": 40}}
    assert expected in colours(render(doc, [paragraph_with(attrs, text="")]))


SQUARE = [{"type": "move", "x": 0, "y": 0}, {"type": "line", "x": 1, "y": 0}, {"type": "line", "x": 1, "y": 1},
          {"type": "line", "x": 0, "y": 1}, {"type": "close"}]


def shape_item(**members):
    block = {"kind": "shape", "id": "s", "shapeType": "rect", "geometryPath": SQUARE, "width": 60, "height": 40,
             "children": [], **members}
    return {"block": block, "measure": {"kind": "shape", "width": 60, "height": 40}}


def gradient(color, *stop_colours):
    stops = [{"position": i, "color": c} for i, c in enumerate(stop_colours)]
    return {"type": "gradient", "color": color, "gradientStops": stops}


# A 60 x 40 shape at (10, 10): (40, 30) is inside it, (10, 30) on its 4 px outline. An unreadable
# colour takes the shape's default: a white fill, a black outline, the base colour for a stop.
@pytest.mark.parametrize("members, x, expected", [
    ({"fill": {"type": "solid", "color": "FF0000"}}, 40, (255, 0, 0)),
    ({"fill": {"type": "solid", "color": "#00FF00"}}, 40, (0, 255, 0)),
    ({"fill": {"type": "solid", "color": "auto"}}, 40, (255, 255, 255)),
    ({"fill": {"type": "solid", "color": "nonsense"}}, 40, (255, 255, 255)),
    ({"fill": gradient("00B050", "auto", "nonsense")}, 40, (0, 176, 80)),
    ({"fill": gradient("auto", "0000FF", "0000FF")}, 40, (0, 0, 255)),
    ({"stroke": {"color": "FF0000", "width": 4}}, 10, (255, 0, 0)),
    ({"stroke": {"color": "#00FF00", "width": 4}}, 10, (0, 255, 0)),
    ({"stroke": {"color": "auto", "width": 4}}, 10, (0, 0, 0)),
    ({"stroke": {"color": "nonsense", "width": 4}}, 10, (0, 0, 0)),
])
def test_shape_paints_as_documents_write_them(doc, members, x, expected):
    assert render(doc, [shape_item(**members)])[30][x][:3] == expected


RED, GREEN, WHITE = (255, 0, 0), (0, 255, 0), (255, 255, 255)
OUTLINE = {"color": "FF0000", "width": 4}


# What the rasterizer cannot paint of a shape (a pattern or picture fill, arrow heads, compound
# lines, effects, a negative width, a path that outlines nothing) is left out and the rest paints.
# Each case lists pixels of the 60 x 40 shape at (10, 10): (40, 30) inside, (10, 30) on its outline.
@pytest.mark.parametrize("members, pixels", [
    ({"fill": {"type": "none", "color": "00FF00"}, "stroke": OUTLINE}, [(40, 30, WHITE), (10, 30, RED)]),
    ({"fill": {"type": "pattern", "patternPreset": "pct25", "foregroundColor": "FF0000",
               "backgroundColor": "0000FF"}}, [(40, 30, (64, 0, 191))]),
    ({"fill": {"type": "pattern", "patternPreset": "dkHorz"}}, [(40, 30, (128, 128, 128))]),
    ({"fill": {"type": "picture", "pictureRelId": "rId9"}, "stroke": OUTLINE}, [(40, 30, WHITE), (10, 30, RED)]),
    ({"fill": {"type": "solid", "color": "00FF00", "patternPreset": "pct5", "gradientAngle": 90}},
     [(40, 30, GREEN)]),
    ({"fill": {"type": "gradient", "gradientType": "path",
               "gradientStops": [{"position": 0, "color": "00FF00", "alpha": 50000}]}}, [(40, 30, GREEN)]),
    ({"stroke": OUTLINE | {"headEnd": {"type": "arrow"}, "tailEnd": {"type": "triangle", "width": "med"}}},
     [(10, 30, RED)]),
    ({"stroke": OUTLINE | {"compound": "double", "alignment": "inset"}}, [(10, 30, RED)]),
    ({"stroke": OUTLINE | {"cap": "rnd", "join": "mitre", "dash": "wiggly", "customDash": [300000]}},
     [(10, 30, RED), (10, 20, RED), (10, 40, RED)]),
    ({"fill": {"type": "solid", "color": "00FF00"}, "stroke": OUTLINE | {"width": -1}},
     [(40, 30, GREEN), (10, 30, GREEN), (8, 30, WHITE)]),
    ({"fill": {"type": "solid", "color": "00FF00"}, "effects": [{"type": "outerShdw", "blurRad": 40000}]},
     [(40, 30, GREEN)]),
    ({"geometryPath": [{"type": "move", "x": 0, "y": 0}], "fill": {"type": "solid", "color": "00FF00"},
      "children": [{"id": "c", "shapeType": "rect", "x": 20, "y": 10, "width": 10, "height": 10, "geometryPath": SQUARE,
                    "fill": {"type": "solid", "color": "FF0000"}, "children": []}]},
     [(35, 25, RED), (20, 20, WHITE)]),
])
def test_shape_attributes_the_rasterizer_cannot_paint_are_left_out(doc, members, pixels):
    rows = render(doc, [shape_item(**members)])
    assert [(x, y, rows[y][x][:3]) for x, y, _ in pixels] == pixels


def chart_item(series):
    chart = {"chartType": "bar", "series": series}
    block = {"kind": "chart", "id": "c", "width": 180, "height": 80, "chart": chart}
    return {"block": block, "measure": {"kind": "chart", "width": 180, "height": 80}}


# A series or point colour that cannot be read takes the colour it would have had without it.
@pytest.mark.parametrize("series, expected", [
    ({"color": "auto"}, (0x44, 0x72, 0xC4)),
    ({"color": "C00000", "points": [{"index": 0, "color": "auto"}, {"index": 1, "color": "auto"}]}, (192, 0, 0)),
    ({"color": "00B050"}, (0, 176, 80)),
])
def test_chart_colours_as_documents_write_them(doc, series, expected):
    assert expected in colours(render(doc, [chart_item([series | {"values": [1, 2]}])]))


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


def in_cell(item):
    table = table_item({"blocks": [item["block"]]}, width=180, height=64)
    table["measure"]["rows"][0]["cells"][0]["blocks"] = [item["measure"]]
    return table


def in_text_box(item):
    box = text_box_item(content=[item["block"]])
    box["measure"]["innerMeasures"] = [item["measure"]]
    return box


def with_run(run):
    item = line_item("h")
    item["block"]["runs"] = [run | {"pmStart": 0, "pmEnd": 1, "fontSize": 30, "fontFamily": "DejaVu Sans"}]
    return item


# Every road a small-capitals run takes from the layout input paints.
@pytest.mark.parametrize("item", [
    with_run({"kind": "field", "fieldType": "PAGE", "smallCaps": True}),
    with_run({"kind": "field", "fieldType": "DATE", "fallback": "today", "smallCaps": True}),
    with_run({"kind": "tab", "width": 60, "leaderGlyphs": {"glyph": "x", "advance": 10, "count": 6}, "smallCaps": True}),
    in_cell(line_item("h", smallCaps=True)),
    in_text_box(line_item("h", smallCaps=True)),
])
def test_small_caps_paint_on_every_road(doc, item):
    assert colours(render(doc, [item], PAGE | {"pageSize": {"w": 200, "h": 200}})) != {(255, 255, 255)}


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
