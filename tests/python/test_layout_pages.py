"""What Document.layout paints: paragraphs and tables placed by the paginator and handed to the
page builder through the bridge, checked on the display list's primitives and pages."""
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
