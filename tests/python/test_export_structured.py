"""Document.export_structured and export_markdown on opened documents."""

import io
import json
import os
import zipfile

import _quillorchard_docx as m
from docx_fixtures import docx, document_xml, para, run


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


HELLO = '<w:p w14:paraId="1A2B3C4D"><w:r><w:t>Hello</w:t></w:r></w:p>'
HELLO_ANCHOR = {"kind": "paragraph", "story": "body", "paraId": "1A2B3C4D"}


def test_markdown_of_one_paragraph():
    result = m.Document.open(docx(HELLO)).export_markdown(revision_view="accepted")
    assert list(result) == ["markdown", "anchors", "diagnostics", "truncated"]
    assert result == {"markdown": "<!-- docx-story: body body -->\n\n<!-- docx-export:0 -->\nHello\n",
                      "anchors": [{"marker": "docx-export:0", "anchor": HELLO_ANCHOR}],
                      "diagnostics": [], "truncated": False}


def test_structured_defaults_and_rendering_a_stored_export():
    document = m.Document.open(docx(HELLO + para("World", para_id="0000000B")))
    content = document.export_structured(revision_view="accepted")
    assert (content["schemaVersion"], content["anchorScope"], content["includedStories"],
            content["includeFormatting"]) == (1, "snapshot", ["body"], True)
    # The dict renders unchanged, also after a trip through JSON text, as the export renders it.
    stored = json.loads(json.dumps(content))
    assert m.render_docx_markdown(content) == m.render_docx_markdown(stored) == \
        document.export_markdown(revision_view="accepted")


def test_every_export_copies_the_current_document():
    document = m.Document.open(docx(HELLO))
    assert "\nHello\n" in document.export_markdown(revision_view="accepted")["markdown"]
    document.replace_text("1A2B3C4D", "Bye")
    assert document.export_markdown(revision_view="accepted")["markdown"].endswith("<!-- docx-export:0 -->\nBye\n")
    [block] = document.export_structured(revision_view="accepted")["stories"][0]["blocks"]
    assert block["anchor"] == HELLO_ANCHOR


def test_results_reach_python_as_the_engine_wrote_them():
    # Every escape of the engine's JSON text, characters of one to four UTF-8 bytes, numbers,
    # booleans and null, in the engine's member order.
    messages = ["\x01\x1f\b\f\n\r\t", 'say "hi" \\ / back', "é 漢 😀", ""]
    table = {"kind": "table", "story": "body", "tableIndex": 4294967295}
    diagnostics = [{"code": "truncated", "severity": "warning", "anchor": table if n == 0 else None, "message": text}
                   for n, text in enumerate(messages)]
    content = {"schemaVersion": 1, "revisionView": "accepted", "anchorScope": "snapshot", "includedStories": [],
               "includeFormatting": True, "stories": [], "diagnostics": diagnostics, "truncated": True}
    result = m.render_docx_markdown(content)
    assert result == {"markdown": "", "anchors": [], "diagnostics": diagnostics, "truncated": True}
    assert [list(d) for d in result["diagnostics"]] == [["code", "severity", "anchor", "message"]] * 4
    assert list(result["diagnostics"][0]["anchor"]) == ["kind", "story", "tableIndex"]
    assert type(result["diagnostics"][0]["anchor"]["tableIndex"]) is int


def test_the_collector_state_survives_an_export():
    import gc
    document = m.Document.open(docx("".join(para(f"paragraph {n}") for n in range(50))))
    was_enabled = gc.isenabled()
    try:
        for enabled in (False, True):
            (gc.enable if enabled else gc.disable)()
            content = document.export_structured(revision_view="accepted")
            assert gc.isenabled() is enabled
            # Shared name strings make no difference to the values.
            assert json.loads(json.dumps(content)) == content
            assert content["stories"][0]["blocks"][3]["kind"] == "paragraph"
    finally:
        (gc.enable if was_enabled else gc.disable)()


def picture_run(rel_id, n):
    drawing = "http://schemas.openxmlformats.org/drawingml/2006"
    return (f'<w:r><w:drawing><wp:inline xmlns:wp="{drawing}/wordprocessingDrawing"><wp:extent cx="9144" cy="9144"/>'
            f'<wp:docPr id="{n}" name="Photo {n}" descr="photo {n}"/><a:graphic xmlns:a="{drawing}/main">'
            f'<a:graphicData uri="{drawing}/picture"><pic:pic xmlns:pic="{drawing}/picture"><pic:nvPicPr>'
            f'<pic:cNvPr id="{n}" name="photo.jpg"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>'
            f'<a:blip r:embed="{rel_id}"/></pic:blipFill><pic:spPr/></pic:pic></a:graphicData></a:graphic>'
            '</wp:inline></w:drawing></w:r>')


def test_pictures_do_not_count_toward_the_exports():
    # One incompressible 1 MiB photo, stored, shown 64 times: the document's pictures come to
    # 85 MiB of Base64 text, past the 64 MiB the exports read, which write none of it.
    rels = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rIdPhoto" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" '
            'Target="media/photo.jpg"/></Relationships>')
    body = "".join(para(f"caption {n}", picture_run("rIdPhoto", n + 1)) for n in range(64))
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("word/document.xml", document_xml(body))
        archive.writestr("word/_rels/document.xml.rels", rels)
        archive.writestr("word/media/photo.jpg", os.urandom(1 << 20), zipfile.ZIP_STORED)
    document = m.Document.open(buffer.getvalue())

    small = document.export_structured(revision_view="accepted", max_blocks=1, max_bytes=1024)
    assert small["truncated"] is True
    assert document.export_markdown(revision_view="accepted", max_blocks=1, max_bytes=1024)["truncated"] is True
    content = document.export_structured(revision_view="accepted")
    [story] = content["stories"]
    assert len(story["blocks"]) == 64
    [text, image] = story["blocks"][63]["paragraph"]["inlines"]
    assert (text["text"], image["kind"], image["relationshipId"]) == ("caption 63", "image", "rIdPhoto")
    assert "photo 63" in document.export_markdown(revision_view="accepted")["markdown"]
    assert document.list_content_controls(max_controls=1)["controls"] == []
