"""Document.export_structured and export_markdown on opened documents."""

import json

import _quillorchard_docx as m
from docx_fixtures import docx, para, run


def test_a_body_paragraph_with_a_tab():
    document = m.Document.open(docx(para(run("a", "<w:tab/>", "b"))))
    content = document.export_structured(revision_view="accepted")
    assert list(content) == ["schemaVersion", "revisionView", "anchorScope", "includedStories",
                             "includeFormatting", "stories", "diagnostics", "truncated"]
    [story] = content["stories"]
    assert (story["story"], story["kind"], story["part"]) == ("body", "body", "word/document.xml")
    [block] = story["blocks"]
    assert block["id"] == "s0.b0" and block["kind"] == "paragraph"
    inlines = block["paragraph"]["inlines"]
    assert [i["kind"] for i in inlines] == ["text", "tab", "text"]
    assert [i["id"] for i in inlines] == ["s0.b0.i0", "s0.b0.i1", "s0.b0.i2"]
    assert [(i["anchor"]["start"]["offset"], i["anchor"]["end"]["offset"]) for i in inlines] == [(0, 1), (1, 2), (2, 3)]
    assert content["truncated"] is False


def test_markdown_of_the_export_and_the_byte_budget():
    document = m.Document.open(docx("".join(para(f"paragraph {n}") for n in range(200))))
    result = document.export_markdown(revision_view="markup")
    assert "<!-- docx-export:0 -->\nparagraph 0\n" in result["markdown"]
    assert result["truncated"] is False
    small = document.export_structured(revision_view="accepted", max_bytes=1024)
    assert small["truncated"] is True
    assert len(json.dumps(small, separators=(",", ":"), ensure_ascii=False).encode()) <= 1024
    assert small["diagnostics"][-1]["code"] == "truncated"
