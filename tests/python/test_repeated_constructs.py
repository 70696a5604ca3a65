"""Documents whose one construct repeats many times: a limit of 1 stops the listing or the export at
the first item, whatever the count. The counts are kept moderate, so that a regression to work
quadratic in them still finishes; the bench (bench/linear_cost_bench.py) times the large ones."""

import pytest

import _quillorchard_docx as m
from docx_fixtures import NAMESPACES, REL, docx, para, run

COUNT = 2000
SMALL = {"max_blocks": 1, "max_bytes": 1024}
RELS = "http://schemas.openxmlformats.org/package/2006/relationships"


def sdt(content, tag, ooxml_id):
    return (f'<w:sdt><w:sdtPr><w:tag w:val="{tag}"/><w:id w:val="{ooxml_id}"/></w:sdtPr>'
            f"<w:sdtContent>{content}</w:sdtContent></w:sdt>")


def with_comments(body, comments):
    """A package whose comments part holds the w:comment elements `comments`."""
    rels = (f'<?xml version="1.0"?><Relationships xmlns="{RELS}">'
            f'<Relationship Id="rIdComments" Type="{REL}/comments" Target="comments.xml"/></Relationships>')
    return docx(body, {"word/_rels/document.xml.rels": rels,
                       "word/comments.xml": f'<?xml version="1.0"?><w:comments {NAMESPACES}>{comments}</w:comments>'})


def comment(comment_id, content):
    return f'<w:comment w:id="{comment_id}" w:author="A" w:date="2024-01-01T00:00:00Z">{content}</w:comment>'


def row_controls(count):
    """`count` one-row tables, each row wrapped in a content control."""
    def table(i):
        row = f"<w:tr><w:tc>{para(f'cell {i}')}</w:tc></w:tr>"
        return f'<w:tbl><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid>{sdt(row, f"row{i}", i + 1)}</w:tbl>{para()}'
    return docx("".join(table(i) for i in range(count)))


def nested_block_controls(count):
    """`count` / 2 pairs of nested block content controls, each pair around one paragraph."""
    return docx("".join(sdt(sdt(para(f"item {i}"), f"i{i}", 2 * i + 2), f"o{i}", 2 * i + 1) for i in range(count // 2)))


def comment_controls(count):
    """`count` comments, each holding one block content control."""
    body = "".join(para(run(f'<w:commentReference w:id="{i}"/>')) for i in range(count))
    return with_comments(body, "".join(comment(i, sdt(para(f"note {i}"), f"note{i}", i + 1)) for i in range(count)))


def overlapping_comments(count):
    """One paragraph that `count` comment ranges all cover."""
    starts = "".join(f'<w:commentRangeStart w:id="{i}"/>' for i in range(count))
    ends = "".join(f'<w:commentRangeEnd w:id="{i}"/>' + run(f'<w:commentReference w:id="{i}"/>')
                   for i in range(count))
    return with_comments(f"<w:p>{starts}{run('commented text')}{ends}</w:p>",
                         "".join(comment(i, para(f"note {i}")) for i in range(count)))


@pytest.mark.parametrize("build, tags, stories", [
    (row_controls, lambda i: f"row{i}", ["body"]),
    (nested_block_controls, lambda i: f"o{i // 2}" if i % 2 == 0 else f"i{i // 2}", ["body"]),
    (comment_controls, lambda i: f"note{i}", ["comments"]),
])
def test_a_control_limit_of_one_refuses_many_controls(build, tags, stories):
    document = m.Document.open(build(COUNT))
    with pytest.raises(m.ExportError, match=f"^limit-exceeded: the read holds {COUNT} content controls, "
                                            "more than maxControls 1$"):
        document.list_content_controls(max_controls=1)
    # Every control is listed once, in document order, each at an anchor of its own.
    read = document.list_content_controls(stories=stories, max_bytes=67108864)
    assert [control["tag"] for control in read["controls"]] == [tags(i) for i in range(COUNT)]
    assert len({repr(control["anchor"]) for control in read["controls"]}) == COUNT


def test_a_block_limit_of_one_stops_at_the_paragraph_that_many_comments_cover():
    document = m.Document.open(overlapping_comments(COUNT))
    structured = document.export_structured(revision_view="accepted", stories=["body", "comments"], max_blocks=1)
    assert structured["truncated"] is True
    # The body's one paragraph, then the first comment's story, which the limit leaves empty.
    body, first_comment = structured["stories"]
    assert (first_comment["story"], first_comment["blocks"]) == ("comment:0", [])
    [block] = body["blocks"]
    inlines = block["paragraph"]["inlines"]
    assert inlines[0]["text"] == "commented text"
    assert [inline["commentId"] for inline in inlines[1:]] == [str(i) for i in range(COUNT)]
    markdown = document.export_markdown(revision_view="accepted", stories=["body", "comments"], max_blocks=1)
    assert markdown["truncated"] is True and "commented text" in markdown["markdown"]
    # Too few bytes for the paragraph: the export stops before it.
    assert document.export_structured(revision_view="accepted", **SMALL)["stories"][0]["blocks"] == []


@pytest.mark.parametrize("view", ["accepted", "original", "markup"])
def test_a_block_limit_stops_many_paragraphs_at_the_blocks_the_whole_export_starts_with(view):
    # Tracked content and a section break far below the first blocks: what the views read of
    # the first paragraphs does not depend on how far the export went.
    inserted = '<w:ins w:id="1" w:author="A" w:date="2024-01-01T00:00:00Z">' + run("added") + "</w:ins>"
    deleted = '<w:del w:id="2" w:author="A" w:date="2024-01-01T00:00:00Z"><w:r><w:delText>gone</w:delText></w:r></w:del>'
    paragraphs = [para(f"paragraph {i}") for i in range(COUNT)]
    paragraphs[COUNT - 50] = para(inserted)
    paragraphs[COUNT - 40] = para(deleted)
    paragraphs[COUNT - 30] = para("section end", sect="<w:sectPr/>")
    document = m.Document.open(docx("".join(paragraphs)))
    whole = document.export_structured(revision_view=view, max_blocks=1000000, max_bytes=67108864)
    assert whole["truncated"] is False
    for limit in (1, 2, 3):
        cut = document.export_structured(revision_view=view, max_blocks=limit)
        assert cut["truncated"] is True
        assert cut["stories"][0]["blocks"] == whole["stories"][0]["blocks"][:limit]
