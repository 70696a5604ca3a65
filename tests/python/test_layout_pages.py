"""What Document.layout paints: paragraphs and tables placed by the paginator and handed to the
page builder through the bridge, checked on the display list's primitives and pages."""
import json
import pathlib

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para


@pytest.fixture(scope="module")
def doc():
    return m.Document.open(docx(para("x")))


def pages_of(doc, measured, options=None):
    envelope = {"measured": measured}
    if options is not None:
        envelope["options"] = options
    return doc.layout(envelope).display_list.to_dict()["pages"]


def primitives_of(doc, measured, options=None):
    return pages_of(doc, measured, options)[0]["primitives"]


def hi_paragraph(**run_members):
    run = {"kind": "text", "text": "Hi", "pmStart": 0, "pmEnd": 2, **run_members}
    line = {"headRun": 0, "headChar": 0, "tailRun": 0, "tailChar": 2, "width": 20, "ascent": 12, "descent": 4,
            "lineHeight": 16}
    return {"block": {"kind": "paragraph", "id": 1, "runs": [run]},
            "measure": {"kind": "paragraph", "lines": [line], "totalHeight": 16}}


# The members every primitive of the "Hi" line carries: where it comes from in the document.
HI_SOURCE = {"docStart": 0, "docEnd": 2, "blockId": 1, "fragmentDocStart": 0, "fragmentDocEnd": 2,
             "fromLine": 0, "toLine": 1, "lineIndex": 0}


# Paragraphs.

def test_a_paragraph_line_becomes_one_text_primitive(doc):
    # No "rtl" member for a left-to-right run.
    assert primitives_of(doc, [hi_paragraph()]) == [
        {"kind": "text", "text": "Hi", "x": 96, "baselineY": 108, "width": 20,
         "font": "400 14.667px Calibri, sans-serif", "color": "#000000", **HI_SOURCE}]


def test_a_highlighted_bold_run_paints_its_highlight_first(doc):
    highlight, text = primitives_of(doc, [hi_paragraph(fontSize=12, bold=True, highlight="#ffff00")])
    assert (highlight["kind"], highlight["deco"], highlight["color"]) == ("decoration", "highlight", "#ffff00")
    assert (highlight["x"], highlight["y"], highlight["w"], highlight["h"]) == (96, 95.2, 20, 16)
    # The layout call hands the builder no font chains: text, never glyph runs.
    assert text == {"kind": "text", "text": "Hi", "x": 96, "baselineY": 108, "width": 20,
                    "font": "700 16px Calibri, sans-serif", "color": "#000000", **HI_SOURCE}


def mixed_direction_paragraph(bidi):
    """ "Hello <a Hebrew word> world." measured 10 px a character, the Hebrew run marked rtl."""
    texts = ["Hello ", "\u05e9\u05dc\u05d5\u05dd", " world."]
    runs, advances, at = [], [], 0
    for i, text in enumerate(texts):
        runs.append({"kind": "text", "text": text, "pmStart": at, "pmEnd": at + len(text), "rtl": i == 1})
        advances.append({"runIndex": i, "startChar": 0, "endChar": len(text), "advance": 10 * len(text)})
        at += len(text)
    line = {"headRun": 0, "headChar": 0, "tailRun": 2, "tailChar": 7, "width": 170, "ascent": 12, "descent": 4,
            "lineHeight": 16, "runAdvances": advances}
    block = {"kind": "paragraph", "id": 1, "runs": runs}
    if bidi is not None:
        block["attrs"] = {"bidi": bidi}
    return {"block": block, "measure": {"kind": "paragraph", "lines": [line], "totalHeight": 16}}


@pytest.mark.parametrize("bidi, left_to_right", [(False, True), (True, False), (None, False)])
def test_an_explicit_bidi_decides_the_direction_and_only_its_absence_lets_the_runs(doc, bidi, left_to_right):
    texts = primitives_of(doc, [mixed_direction_paragraph(bidi)])
    # Left to right starts at the left margin; right to left ends at the right one.
    if left_to_right:
        assert (texts[0]["x"], "rtl" in texts[0]) == (96, False)
    else:
        assert texts[-1]["x"] + texts[-1]["width"] == 816 - 96 and texts[0]["rtl"] is True


# Columns.

COLUMN_BREAK = {"block": {"kind": "columnBreak", "id": 9}, "measure": {"kind": "columnBreak"}}


@pytest.mark.parametrize("count, width, lefts", [(2, 288, [96, 432]), (3, 176, [96, 320, 544])])
def test_a_paragraph_fragment_is_as_wide_as_its_column(doc, count, width, lefts):
    right_aligned = hi_paragraph()
    right_aligned["block"]["attrs"] = {"alignment": "right"}
    measured = [right_aligned] + [COLUMN_BREAK, right_aligned] * (count - 1)
    layout = doc.layout({"measured": measured, "options": {"columns": {"count": count, "gap": 48}}})
    [page] = layout.to_dict()["pages"]
    assert [(f["x"], f["width"]) for f in page["fragments"]] == [(x, width) for x in lefts]
    # Each right-aligned line ends at the right edge of its own column.
    texts = layout.display_list.to_dict()["pages"][0]["primitives"]
    assert [t["x"] + t["width"] for t in texts] == [x + width for x in lefts]


def shared_file(relative):
    root = pathlib.Path(__file__).resolve().parents[2]
    for shared in (root.parent / "shared", root.parent.parent / "shared"):
        if (shared / relative).is_file():
            return shared / relative
    pytest.skip(f"shared file {relative} is absent")


def test_balanced_columns_keep_what_the_page_holds(doc):
    # Thirteen paragraphs of about 100 px in two columns of a letter page.
    envelope = json.loads(shared_file("repro/layout/balance_two_columns.json").read_text())
    [page] = doc.layout(envelope).to_dict()["pages"]
    lefts = sorted({f["x"] for f in page["fragments"]})
    assert lefts == [96, 432]
    assert max(f["y"] + f["height"] for f in page["fragments"]) <= 1056 - 96


# Tables.

def table_item(block_id, cell, width=50, height=20, cell_blocks=(), cell_measures=()):
    """A table of one row holding one cell with the given members."""
    block = {"kind": "table", "id": block_id,
             "rows": [{"id": 1, "cells": [{"id": 1, "blocks": list(cell_blocks), **cell}]}]}
    measure = {"kind": "table", "columnWidths": [width], "totalWidth": width, "totalHeight": height,
               "rows": [{"height": height, "cells": [{"blocks": list(cell_measures), "width": width,
                                                      "height": height}]}]}
    return {"block": block, "measure": measure}


def test_a_table_cell_background_carries_its_cell_clip_and_table(doc):
    # The margins put the table's fragment at (100, 200).
    envelope = {"measured": [table_item("t1", {"background": "#eeeeee"})],
                "options": {"margins": {"top": 200, "right": 96, "bottom": 96, "left": 100}}}
    assert ('"primitives":[{"kind":"rect","x":100,"y":200,"w":50,"h":20,"fill":"#eeeeee","blockKey":"t1",'
            '"cell":{"row":0,"col":0,"rowSpan":1,"colSpan":1,"cellId":"t1-r0-c0"},'
            '"clipGroup":{"id":"clip-t1-r0-c0","clip":{"x":100,"y":200,"w":50,"h":20}},'
            '"table":{"tableId":"t1","rowStart":0,"rowEnd":1,"rowCount":1,"columnCount":1}}]'
            ) in doc.layout(envelope).display_list.json


def test_a_right_to_left_table_draws_each_vertical_line_once(doc):
    sides = {"borders": {"left": {"width": 1}, "right": {"width": 1}}}
    item = table_item(3, sides, width=100)
    item["block"]["bidi"] = True
    item["block"]["rows"][0]["cells"].append({"id": 2, "blocks": [], **sides})
    item["measure"].update(columnWidths=[100, 50], totalWidth=150)
    item["measure"]["rows"][0]["cells"].append({"blocks": [], "width": 50, "height": 20})
    lines = [p for p in primitives_of(doc, [item]) if p["kind"] == "line"]
    # The first column stands on the right: its cell draws the right edge, the second the left.
    assert sorted((p["x1"], p["cell"]["col"]) for p in lines) == [(96, 1), (146, 1), (246, 0)]


def test_a_paragraph_in_a_cell_is_inset_and_mapped_to_its_cell(doc):
    hi = hi_paragraph()
    primitives = primitives_of(doc, [table_item(7, {}, width=100, cell_blocks=[hi["block"]],
                                                cell_measures=[hi["measure"]])])
    [text] = [p for p in primitives if p["kind"] == "text"]
    # Cells without padding get 7 px on either side; the line starts at the cell's top.
    assert (text["text"], text["x"], text["baselineY"], text["width"]) == ("Hi", 96 + 7, 96 + 12, 20)
    assert text["cell"] == {"row": 0, "col": 0, "rowSpan": 1, "colSpan": 1, "cellId": "7-r0-c0"}
    assert text["table"]["tableId"] == "7"
    assert text["clipGroup"] == {"id": "clip-7-r0-c0", "clip": {"x": 96, "y": 96, "w": 100, "h": 20}}


# The bridge from the layout result to the page builder, which every layout call runs with no
# display extras: pages carry their geometry and fragments, never header, footer or note regions.

def test_pages_carry_what_pagination_gives_and_no_regions(doc):
    options = {"columns": {"count": 2, "gap": 48}, "footnoteReservedHeights": {"1": 30},
               "contractVersion": 3, "titlePage": True}
    [page] = pages_of(doc, [hi_paragraph()], options)
    assert page["columnBounds"] == [{"x": 96, "y": 96, "width": 288, "height": 864},
                                    {"x": 432, "y": 96, "width": 288, "height": 864}]
    assert page["primitives"][0]["blockId"] == 1  # whole-numbered floats of the result become integers
    assert set(page) == {"pageIndex", "width", "height", "contentBounds", "columnBounds", "primitives"}
    assert doc.layout({"measured": [], "options": options}).display_list.contract_version is None


def test_every_page_of_the_result_becomes_a_display_page(doc):
    page_break = {"block": {"kind": "pageBreak", "id": 2}, "measure": {"kind": "pageBreak"}}
    pages = pages_of(doc, [hi_paragraph(), page_break, hi_paragraph()], {"pageSize": {"w": 400, "h": 300}})
    assert [(p["pageIndex"], p["width"], p["height"]) for p in pages] == [(0, 400, 300), (1, 400, 300)]
    assert [[p["text"] for p in page["primitives"]] for page in pages] == [["Hi"], ["Hi"]]
