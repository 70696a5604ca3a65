"""What Document.layout paints for placed objects: floating pictures anchored against the page,
text boxes with their fill, outline and paragraphs, charts with their accessible label, and the
state of commented text."""
import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para
from test_layout_api import DEJAVU, decode_png


@pytest.fixture(scope="module")
def doc():
    return m.Document.open(docx(para("x")))


def primitives_of(doc, measured, options=None):
    envelope = {"measured": measured}
    if options is not None:
        envelope["options"] = options
    return doc.layout(envelope).display_list.to_dict()["pages"][0]["primitives"]


def paragraph(block_id, runs, line_height=16, tail_char=0):
    line = {"headRun": 0, "headChar": 0, "tailRun": 0, "tailChar": tail_char, "width": 0, "ascent": 12,
            "descent": 4, "lineHeight": line_height}
    return {"block": {"kind": "paragraph", "id": block_id, "runs": runs},
            "measure": {"kind": "paragraph", "lines": [line], "totalHeight": line_height}}


def images_of(doc, run, top=200):
    """The image primitives of a picture run in a paragraph whose top is `top` on a Letter page
    with one-inch margins: an empty paragraph above it takes the space between."""
    above = paragraph(0, [], line_height=top - 96)
    return [p for p in primitives_of(doc, [above, paragraph(1, [{"kind": "image", **run}])])
            if p["kind"] == "image"]


# Anchored pictures.

def test_a_picture_floating_right_stands_at_the_right_margin(doc):
    run = {"src": "rId5", "width": 100, "height": 50, "cssFloat": "right", "wrapType": "square",
           "pmStart": 3, "pmEnd": 4}
    assert images_of(doc, run) == [{"kind": "image", "relId": "rId5", "x": 620, "y": 200, "w": 100, "h": 50,
                                    "docStart": 3, "docEnd": 4, "blockId": 1}]


@pytest.mark.parametrize("run, where", [
    ({"width": 216, "position": {"horizontal": {"relativeTo": "page", "align": "center"}}}, {"x": 300}),
    ({"position": {"horizontal": {"relativeTo": "character", "align": "right"}}}, {"x": 96}),
    ({"position": {"horizontal": {"relativeTo": "margin", "posOffset": 914400}}}, {"x": 192}),
    ({"position": {"horizontal": {"posOffset": 4763}}}, {"x": 97}),
    ({"position": {"horizontal": {"posOffset": 4762}}}, {"x": 96}),
    # Wrapped pictures stay on the page; pictures in front of the text go where they are put.
    ({"height": 100, "wrapType": "square",
      "position": {"vertical": {"relativeTo": "page", "posOffset": 9525000}}}, {"y": 956}),
    ({"height": 100, "wrapType": "inFront",
      "position": {"vertical": {"relativeTo": "page", "posOffset": 9525000}}}, {"y": 1000}),
    ({"height": 100, "wrapType": "square",
      "position": {"vertical": {"relativeTo": "page", "posOffset": -952500}}}, {"y": 0}),
    ({"rotationDeg": 0, "transform": "rotate(30deg)"}, {"rotationDeg": None}),
    ({"transform": "rotate(-90deg)"}, {"rotationDeg": 270}),
    ({"cropLeft": 0.12345}, {"crop": {"top": 0, "right": 0, "bottom": 0, "left": 0.123}}),
    ({"alt": "a" * 3000}, {"altText": "a" * 2048}),
])
def test_anchored_picture_cases(doc, run, where):
    [image] = images_of(doc, {"src": "r", "width": 50, "height": 10, "wrapType": "inFront", **run})
    for key, value in where.items():
        assert image.get(key) == value, (key, image)


def test_a_picture_in_two_content_controls(doc):
    groups = [{"id": "outer", "sdtType": "richText"}, {"id": "inner", "sdtType": "text"}]
    block = {"kind": "paragraph", "id": 1, "sdtGroups": groups,
             "runs": [{"kind": "image", "src": "r", "width": 5, "height": 5, "wrapType": "square"}]}
    measured = paragraph(1, [])
    measured["block"] = block
    [image] = [p for p in primitives_of(doc, [measured]) if p["kind"] == "image"]
    assert image["sdt"] == {"groupId": "inner", "sdtType": "text", "depth": 2}
    assert [entry["depth"] for entry in image["sdtPath"]] == [1, 2]


# Text boxes.

def text_box(**members):
    block = {"kind": "textBox", "id": "tb", "width": 100, "height": 50, "content": [], "pmStart": 7, "pmEnd": 9,
             **members}
    return {"block": block, "measure": {"kind": "textBox", "width": 100, "height": 50, "innerMeasures": []}}


# The margins put the text box's fragment at (10, 20).
BOX_PAGE = {"margins": {"top": 20, "right": 96, "bottom": 96, "left": 10}}


def test_a_text_box_fill_and_outline(doc):
    fill, *edges = primitives_of(doc, [text_box(fillColor="#eeeeee", outlineWidth=2)], BOX_PAGE)
    assert fill == {"kind": "rect", "x": 10, "y": 20, "w": 100, "h": 50, "fill": "#eeeeee", "docStart": 7,
                    "docEnd": 9, "blockKey": "tb"}
    border = {"strokeWidth": 2, "color": "#000000", "role": "border", "borderStyle": "solid",
              "borderOwner": "textBox"}
    assert edges == [{"kind": "line", "x1": 11, "y1": 21, "x2": 109, "y2": 21, **border},
                     {"kind": "line", "x1": 109, "y1": 21, "x2": 109, "y2": 69, **border},
                     {"kind": "line", "x1": 11, "y1": 69, "x2": 109, "y2": 69, **border},
                     {"kind": "line", "x1": 11, "y1": 21, "x2": 11, "y2": 69, **border}]


@pytest.mark.parametrize("width, style, dash", [(2, "dash", [8, 4]), (0.5, "dashDot", [4, 1.5, 1, 1.5])])
def test_text_box_outline_dashes(doc, width, style, dash):
    edges = primitives_of(doc, [text_box(outlineWidth=width, outlineStyle=style)], BOX_PAGE)
    assert [edge["dash"] for edge in edges] == [dash] * 4


def test_text_box_paragraphs_sit_inside_the_default_margins(doc):
    run = {"kind": "text", "text": "Hi", "pmStart": 0, "pmEnd": 2}
    inner = paragraph(2, [run], tail_char=2)
    item = text_box(content=[inner["block"]])
    item["measure"]["innerMeasures"] = [inner["measure"]]
    [text] = primitives_of(doc, [item], BOX_PAGE)
    assert (text["text"], text["x"], text["baselineY"], text["blockId"]) == ("Hi", 10 + 7, 20 + 4 + 12, 2)


# Charts.

def chart_item(chart, width=300, height=200, **members):
    block = {"kind": "chart", "id": 5, "width": width, "height": height, "chart": chart, **members}
    return {"block": block, "measure": {"kind": "chart", "width": width, "height": height}}


FIVE_CATEGORY_PIE = {"chartType": "pie", "series": [{"categories": ["a", "b", "c", "d", "e"],
                                                     "values": [1, 2, 3, 4, 5]}]}


def test_a_chart_block_draws_its_geometry_with_its_label(doc):
    primitives = primitives_of(doc, [chart_item(FIVE_CATEGORY_PIE, pmStart=12)])
    kinds = {p["kind"] for p in primitives}
    assert {"rect", "shape", "text"} <= kinds
    background = primitives[0]
    assert (background["kind"], background["x"], background["y"], background["w"], background["h"]) == (
        "rect", 96, 96, 300, 200)
    label = {"label": "Untitled chart, pie chart, 1 series, 5 categories"}
    for primitive in primitives:
        assert primitive["chart"] == label and primitive["docStart"] == 12 and primitive["blockId"] == 5
    slices = [p for p in primitives if p["kind"] == "shape"]
    assert len(slices) == 5 and all(s["geometryPath"][0]["type"] == "move" for s in slices)
    assert [p["text"] for p in primitives if p["kind"] == "text"] == ["a", "b", "c", "d", "e"]


@pytest.mark.parametrize("chart, label", [
    ({"chartType": "bar", "plotGroups": [{"series": [{"values": [1]}]}, {"chartType": "line", "series": [{}]}]},
     "Untitled chart, combo chart, 2 series, 1 categories"),
    ({"chartType": "bar", "plotGroups": [{"chartType": "line", "series": [{"values": [1, 2]}]}]},
     "Untitled chart, line chart, 1 series, 2 categories"),
    ({"chartType": "bar3D", "series": [{"values": [1, 2]}]}, "Untitled chart, column chart, 1 series, 2 categories"),
    ({"chartType": "bar", "title": "", "series": [{"values": [1]}]}, "Untitled chart, bar chart, 1 series, 1 categories"),
])
def test_chart_labels(doc, chart, label):
    primitives = primitives_of(doc, [chart_item(chart)])
    labelled = [p for p in primitives if p["kind"] != "line"]
    assert labelled and all(p["chart"] == {"label": label} for p in labelled)
    assert all("chart" not in p for p in primitives if p["kind"] == "line")
    if chart.get("title") == "":
        assert all(p["ariaLabel"] == "" for p in labelled)


def test_a_chart_with_markers_draws_them(doc):
    marker = {"symbol": "square", "size": 7}
    chart = {"chartType": "line", "series": [{"values": [1, 3], "marker": marker}]}
    plain = primitives_of(doc, [chart_item(chart)])
    squares = [p for p in plain if p["kind"] == "rect" and p["w"] == p["h"] == pytest.approx(7 * 4 / 3, abs=0.001)]
    assert len(squares) == 2


def test_chart_markers_of_every_valid_size_draw(doc):
    sizes = range(2, 73)
    points = [{"index": k, "marker": {"symbol": "square", "size": size}} for k, size in enumerate(sizes)]
    chart = {"chartType": "line", "series": [{"values": [1] * len(sizes), "points": points}]}
    primitives = primitives_of(doc, [chart_item(chart, width=600, height=400)])
    drawn = {round(p["w"], 3) for p in primitives if p["kind"] == "rect" and p["w"] == p["h"]}
    assert {round(size * 4 / 3, 3) for size in sizes} <= drawn


@pytest.mark.parametrize("size", [2, 11, 72])
def test_chart_markers_paint(doc, size):
    if not DEJAVU.exists():
        pytest.skip("DejaVu Sans is not installed")
    painter = m.Document.open(docx(para("x")))
    painter.register_font("Calibri", DEJAVU.read_bytes())
    chart = {"chartType": "line", "series": [{"values": [1], "marker": {"symbol": "circle", "size": size}}]}
    small_page = {"pageSize": {"w": 320, "h": 220}, "margins": {"top": 10, "right": 10, "bottom": 10, "left": 10}}
    display_list = doc.layout({"measured": [chart_item(chart)], "options": small_page}).display_list
    [marker] = [p for p in display_list.to_dict()["pages"][0]["primitives"]
                if p["kind"] == "shape" and p["w"] == pytest.approx(size * 4 / 3, abs=0.001)]
    _, _, rows = decode_png(painter.render_png(display_list).bytes)
    centre = rows[round(marker["y"] + marker["h"] / 2)][round(marker["x"] + marker["w"] / 2)]
    # The series colour #4472C4, blended with the white page where the smallest marker is cut.
    assert centre[3] == 255 and centre[0] < 128 and centre[2] > 180


# Comments: Document.layout hands the builder no comment records, so commented text keeps its
# fixed highlight colour and is active.

def test_commented_text_is_active(doc):
    run = {"kind": "text", "text": "Hi", "pmStart": 0, "pmEnd": 2, "commentIds": [7]}
    highlight, text = primitives_of(doc, [paragraph(1, [run], tail_char=2)])
    assert (highlight["deco"], highlight["color"]) == ("comment-range", "rgba(255, 212, 0, 0.15)")
    assert highlight["comment"] == text["comment"] == {"status": "active"}
    assert highlight["commentIds"] == text["commentIds"] == ["7"]
