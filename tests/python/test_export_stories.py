"""Which stories Document.export_structured lists, and the comment records it carries."""

import _quillorchard_docx as m
from docx_fixtures import NAMESPACES, REL, docx, para, run


def _package_with_header_and_comment():
    sect = ('<w:sectPr><w:headerReference w:type="default" r:id="rId7"/>'
            '<w:pgSz w:w="12240" w:h="15840"/></w:sectPr>')
    body = para(run("a"), '<w:commentRangeStart w:id="3"/>', run("bc"), '<w:commentRangeEnd w:id="3"/>', run("d"),
                para_id="1A2B3C4D") + sect
    rels = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId7" Type="{REL}/header" Target="header1.xml"/>'
            f'<Relationship Id="rId9" Type="{REL}/comments" Target="comments.xml"/></Relationships>')
    header = f'<?xml version="1.0"?><w:hdr {NAMESPACES}>{para("head")}</w:hdr>'
    comments = (f'<?xml version="1.0"?><w:comments {NAMESPACES}>'
                f'<w:comment w:id="3" w:author="A" w:date="2024-01-01T00:00:00Z">{para("note")}</w:comment>'
                '</w:comments>')
    return docx(body, {"word/_rels/document.xml.rels": rels, "word/header1.xml": header,
                       "word/comments.xml": comments})


def test_stories_in_category_order_with_uses_and_comment_records():
    document = m.Document.open(_package_with_header_and_comment())
    content = document.export_structured(revision_view="accepted", stories=["comments", "headers", "body"])
    assert content["includedStories"] == ["body", "headers", "comments"]
    assert [s["story"] for s in content["stories"]] == ["body", "hf:rId7", "comment:3"]
    header = content["stories"][1]
    assert (header["kind"], header["part"], header["uses"]) == (
        "header", "word/header1.xml", [{"sectionIndex": 0, "variant": "default"}])
    comment = content["stories"][2]
    assert comment["part"] == "word/comments.xml" and comment["noteId"] is None
    assert comment["comment"] == {
        "id": "3", "author": "A", "date": "2024-01-01T00:00:00Z", "parentId": None, "resolved": False,
        "anchors": [{"kind": "range", "story": "body", "start": {"paraId": "1A2B3C4D", "offset": 1},
                     "end": {"paraId": "1A2B3C4D", "offset": 3}, "view": "accepted"}]}
    assert comment["blocks"] and comment["blocks"][0]["anchor"]["kind"] == "sourcePart"


def test_categories_left_out_are_reported():
    document = m.Document.open(_package_with_header_and_comment())
    content = document.export_structured(revision_view="original", stories=["headers"],
                                         include_formatting=False)
    assert [s["story"] for s in content["stories"]] == ["hf:rId7"]
    assert [(d["code"], d["message"]) for d in content["diagnostics"]] == [
        ("formatting-omitted", "Formatting marks are omitted from this export."),
        ("stories-omitted", '1 body stories are not included; select "body" to include them.'),
        ("stories-omitted", '1 comments stories are not included; select "comments" to include them.'),
    ]
