"""Markdown from structured content: render_docx_markdown with its intake, the text forms of
blocks and inlines, the byte limit, and the keyword intake of the export methods."""
import json

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para as docx_para

TRUNCATED = "The Markdown stopped at its byte limit; content after this point is not included."
UNLINKED = "Link targets other than http, https, mailto and internal anchors are not linked."


def anchor(para_id="1A2B3C4D"):
    return {"kind": "paragraph", "story": "body", "paraId": para_id}


def inline(kind, **fields):
    return {"id": "i", "anchor": anchor(), "marks": None, "link": None, "revisions": [], "kind": kind, **fields}


def text(value, **extra):
    return {**inline("text", text=value), **extra}


def block(kind, para_id="1A2B3C4D", **fields):
    return {"id": "b", "anchor": anchor(para_id), "kind": kind, **fields}


def paragraph(*inlines, para_id="1A2B3C4D"):
    items = [text(i) if isinstance(i, str) else i for i in inlines]
    return block("paragraph", para_id, paragraph={"styleId": None, "inlines": items})


def heading(level, value):
    return block("heading", paragraph={"styleId": None, "inlines": [text(value)]},
                 heading={"outlineLevel": level, "source": {"kind": "direct"}})


def list_item(marker, value):
    return block("listItem", paragraph={"styleId": None, "inlines": [text(value)]},
                 list={"numId": "1", "abstractNumId": None, "level": 0, "format": "decimal", "marker": marker,
                       "suffix": "tab", "markerHidden": False}, heading=None)


def table(rows):
    def cell(blocks, span=1):
        return {"anchor": {"kind": "table", "story": "body", "tableIndex": 0}, "story": None, "column": 0,
                "gridSpan": span, "rowSpan": 1, "verticalMerge": "none", "mergeOrigin": None, "blocks": blocks}
    return block("table", table={"gridColumns": 2, "rows": [
        {"header": False, "gridBefore": 0, "gridAfter": 0, "cells": [cell(*c) for c in row]} for row in rows]})


def story(blocks, key="body", kind="body", note_id=None):
    return {"story": key, "kind": kind, "part": None, "noteId": note_id, "comment": None, "uses": [], "blocks": blocks}


def content(stories, diagnostics=(), truncated=False):
    return {"schemaVersion": 1, "revisionView": "accepted", "anchorScope": "snapshot", "includedStories": ["body"],
            "includeFormatting": True, "stories": stories, "diagnostics": list(diagnostics), "truncated": truncated}


def body_markdown(*blocks, **options):
    return m.render_docx_markdown(content([story(list(blocks))]), **options)


def test_one_paragraph():
    result = body_markdown(paragraph("Hello"))
    assert list(result) == ["markdown", "anchors", "diagnostics", "truncated"]
    assert result == {
        "markdown": "<!-- docx-story: body body -->\n\n<!-- docx-export:0 -->\nHello\n",
        "anchors": [{"marker": "docx-export:0", "anchor": {"kind": "paragraph", "story": "body", "paraId": "1A2B3C4D"}}],
        "diagnostics": [],
        "truncated": False,
    }
    assert list(result["anchors"][0]) == ["marker", "anchor"]
    assert list(result["anchors"][0]["anchor"]) == ["kind", "story", "paraId"]


@pytest.mark.parametrize("max_bytes, code, message", [
    (1023, "invalid-options", "maxBytes must be at least 1024"),
    (0, "invalid-options", "maxBytes must be at least 1024"),
    (True, "invalid-options", "maxBytes must be at least 1024"),
    (67108865, "limit-exceeded", "maxBytes may be at most 67108864"),
])
def test_byte_limit_refusals(max_bytes, code, message):
    with pytest.raises(m.ExportError) as raised:
        body_markdown(paragraph("x"), max_bytes=max_bytes)
    assert str(raised.value) == f"{code}: {message}"
    assert raised.value.failure == {"code": code, "target": None, "message": message}
    assert list(raised.value.failure) == ["code", "target", "message"]


def test_accepted_byte_limits():
    for max_bytes in (1024, 67108864):
        assert body_markdown(paragraph("x"), max_bytes=max_bytes)["truncated"] is False


@pytest.mark.parametrize("call, error, match", [
    # The limit is converted before the content is looked at.
    (lambda: m.render_docx_markdown("not content", max_bytes=4294967296), OverflowError,
     "^out of range integral type conversion attempted$"),
    (lambda: m.render_docx_markdown("not content", max_bytes=2 ** 70), OverflowError,
     "^out of range integral type conversion attempted$"),
    (lambda: m.render_docx_markdown("not content", max_bytes=-1), OverflowError, None),
    (lambda: m.render_docx_markdown("not content", max_bytes=None), TypeError, "max_bytes"),
    (lambda: m.render_docx_markdown("not content", max_bytes=1.5), TypeError, "max_bytes"),
    # The range of the limit is checked only after the content was read.
    (lambda: m.render_docx_markdown("not content", max_bytes=1023), ValueError, "^invalid structured content: "),
    (lambda: m.render_docx_markdown(json.dumps(content([]))), ValueError, "^invalid structured content: "),
    (lambda: m.render_docx_markdown({**content([]), "schemaVersion": 2}), ValueError,
     "^invalid structured content: structured content schema version 2 is not supported; expected 1"),
    (lambda: m.render_docx_markdown({**content([]), "stories": {1, 2}}), TypeError, "not JSON serializable"),
    (lambda: m.render_docx_markdown(), TypeError, "content"),
    (lambda: m.render_docx_markdown({}, 5), TypeError, None),
])
def test_render_intake_errors(call, error, match):
    with pytest.raises(error, match=match):
        call()


def test_content_by_keyword_and_as_array_of_members():
    value = content([story([paragraph("x")])])
    assert m.render_docx_markdown(content=value) == m.render_docx_markdown(list(value.values()))


def test_content_without_stories_keeps_its_diagnostics_and_flag():
    diagnostic = {"code": "parse-warning", "severity": "warning", "anchor": None, "message": "w"}
    result = m.render_docx_markdown(content([], [diagnostic], truncated=True))
    assert result == {"markdown": "", "anchors": [], "diagnostics": [diagnostic], "truncated": True}


@pytest.mark.parametrize("blocks, line", [
    ([paragraph("a*b_c")], "a\\*b\\_c"),
    ([paragraph("AT&T")], "AT\\&T"),
    ([paragraph("Wow!")], "Wow\\!"),
    ([paragraph("1. a")], "1\\. a"),
    ([paragraph("a < b & c")], "a \\< b & c"),
    ([paragraph(text("x", link={"href": "#a b", "title": None}))], "[x](#a%20b)"),
    ([paragraph(text("x", marks=[{"kind": "bold"}, {"kind": "italic"}]))], "***x***"),
    ([paragraph(inline("noteReference", noteKind="footnote", noteId="7", story=None))], "[^fn-7]"),
    ([list_item("3)", "x")], "3) x"),
    # An item's text that reads as a list marker itself is escaped, leading white space or not.
    ([list_item("1.", "1. x")], "1. 1\\. x"),
    ([list_item("1.", " \t2) x")], "1. 2\\) x"),
    ([list_item("1.", "1.")], "1. 1\\."),
    ([paragraph("1.")], "1\\."),
    ([table([[([paragraph("a < b & c")],)], [([paragraph("b")],)]])], "| <!-- docx-export:1 -->a \\< b & c |"),
])
def test_text_forms(blocks, line):
    assert line in body_markdown(*blocks)["markdown"].split("\n")


def test_lossy_forms_are_reported_once():
    result = body_markdown(paragraph(text("x", link={"href": "javascript:x", "title": None})),
                           paragraph(text("y", link={"href": "JavaScript:y", "title": None})),
                           list_item("iv.", "z"), heading(7, "h"), heading(7, "i"))
    lines = result["markdown"].split("\n")
    assert "x" in lines and "- iv. z" in lines and "###### h" in lines
    assert result["diagnostics"] == [
        {"code": "markdown-lossy", "severity": "info", "anchor": None, "message": message}
        for message in ["Heading levels deeper than 6 are rendered as level 6.", UNLINKED,
                        "List markers Markdown cannot number are kept as literal text."]]


def test_html_table_cells_escape_as_html():
    merged = table([[([paragraph("a < b & c")], 2)]])
    assert "<tr><td colspan=\"2\"><!-- docx-export:1 --><p>a &lt; b &amp; c</p></td></tr>" in \
        body_markdown(merged)["markdown"]


def test_note_definitions():
    result = m.render_docx_markdown(content([story([paragraph("Note.")], "fn:a b", "footnote", "a b")]))
    assert result["markdown"] == "<!-- docx-story: fn:a b footnote -->\n\n<!-- docx-export:0 -->\n[^fn-a-b]: Note.\n"


def test_limit_inside_the_third_block_keeps_two():
    filler = "x" * 500
    result = body_markdown(paragraph(filler, para_id="A"), paragraph(filler, para_id="B"), heading(7, filler),
                           max_bytes=1200)
    assert result["markdown"].count("x" * 500) == 2
    assert [a["marker"] for a in result["anchors"]] == ["docx-export:0", "docx-export:1"]
    assert [a["anchor"]["paraId"] for a in result["anchors"]] == ["A", "B"]
    assert result["truncated"] is True
    assert [d["message"] for d in result["diagnostics"]] == [TRUNCATED]
    assert result["diagnostics"][-1]["code"] == "truncated"


# The export methods check their keywords before the walk.
@pytest.mark.parametrize("method", ["export_structured", "export_markdown"])
@pytest.mark.parametrize("kwargs, error, match", [
    ({}, TypeError, "revision_view"),
    ({"stories": "body"}, TypeError, "revision_view"),
    ({"revision_view": "Accepted"}, ValueError,
     '^revision_view must be accepted, original, or markup, not "Accepted"$'),
    ({"revision_view": 1}, TypeError, "revision_view"),
    ({"revision_view": "accepted", "stories": "body"}, TypeError, "stories"),
    ({"revision_view": "accepted", "stories": [1]}, TypeError, "stories"),
    ({"revision_view": "accepted", "stories": ["body", "Header", "x"]}, ValueError,
     '^stories may name body, headers, footers, footnotes, endnotes, or comments, not "Header"$'),
    ({"revision_view": "accepted", "stories": ["body "]}, ValueError, '"body "'),
    ({"revision_view": "accepted", "include_formatting": 1}, TypeError, "include_formatting"),
    ({"revision_view": "accepted", "max_blocks": 4294967296}, OverflowError,
     "^out of range integral type conversion attempted$"),
    ({"revision_view": "accepted", "max_blocks": -1}, OverflowError, None),
    ({"revision_view": "accepted", "max_blocks": None}, TypeError, "max_blocks"),
    ({"revision_view": "Accepted", "max_bytes": 4294967296}, OverflowError, None),
    ({"revision_view": "accepted", "unknown": 1}, TypeError, "unknown"),
])
def test_export_keyword_intake(method, kwargs, error, match):
    document = m.Document.open(docx(docx_para("x")))
    with pytest.raises(error, match=match):
        getattr(document, method)(**kwargs)


# Options of the right types and in range are taken as given.
@pytest.mark.parametrize("kwargs", [
    {"revision_view": "markup", "stories": ("comments", "body", "comments"), "include_formatting": False,
     "max_blocks": 1000000, "max_bytes": 1024},
    {"revision_view": "original", "stories": None, "max_blocks": True, "max_bytes": 67108864},
])
def test_export_keywords_in_range(kwargs):
    document = m.Document.open(docx(docx_para("x")))
    content = document.export_structured(**kwargs)
    assert content["revisionView"] == kwargs["revision_view"]
    assert content["includedStories"] == (["body", "comments"] if kwargs["stories"] else ["body"])
    assert len(json.dumps(content, separators=(",", ":"))) <= kwargs["max_bytes"]
    markdown = document.export_markdown(**kwargs)
    assert list(markdown) == ["markdown", "anchors", "diagnostics", "truncated"]


# Options of the right types but out of range are refused by the engine, stories first, then the
# block budget, then the byte budget.
@pytest.mark.parametrize("method", ["export_structured", "export_markdown"])
@pytest.mark.parametrize("kwargs, code, message", [
    ({"stories": []}, "invalid-options", "stories must name at least one category"),
    ({"stories": [], "max_blocks": 0, "max_bytes": 0}, "invalid-options", "stories must name at least one category"),
    ({"max_blocks": 0, "max_bytes": 0}, "invalid-options", "maxBlocks must be at least 1"),
    ({"max_blocks": 4294967295}, "limit-exceeded", "maxBlocks may be at most 1000000"),
    ({"max_blocks": 1000001}, "limit-exceeded", "maxBlocks may be at most 1000000"),
    ({"max_bytes": 1023}, "invalid-options", "maxBytes must be at least 1024"),
    ({"max_bytes": 67108865}, "limit-exceeded", "maxBytes may be at most 67108864"),
])
def test_export_option_refusals(method, kwargs, code, message):
    document = m.Document.open(docx(docx_para("x")))
    with pytest.raises(m.ExportError) as raised:
        getattr(document, method)(revision_view="accepted", **kwargs)
    assert str(raised.value) == f"{code}: {message}"
    assert raised.value.failure == {"code": code, "target": None, "message": message}
