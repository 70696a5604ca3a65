"""One part, one role: the main part's relationships cannot make a header, footer, notes, comments,
numbering, styles, settings, font-table or theme part of the main part, of a relationships part,
or of a part read in another role, which a save would then write over."""
import pytest

import _quillorchard_docx as m
from docx_fixtures import NAMESPACES, REL, docx, para

HEADER = f'<?xml version="1.0"?><w:hdr {NAMESPACES}><w:p><w:r><w:t>head</w:t></w:r></w:p></w:hdr>'
STYLES = f'<?xml version="1.0"?><w:styles {NAMESPACES}/>'
RELS_PART = "word/_rels/document.xml.rels"


def relationships(*rows):
    items = "".join(f'<Relationship Id="{rid}" Type="{REL}/{kind}" Target="{target}"/>' for rid, kind, target in rows)
    return ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
            f'relationships">{items}</Relationships>')


CONTENT_TYPES = ('<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                 '<Default Extension="xml" ContentType="application/xml"/></Types>')


def package_with(*rows):
    return docx(para("body"), {RELS_PART: relationships(*rows), "word/header1.xml": HEADER,
                               "word/styles.xml": STYLES, "[Content_Types].xml": CONTENT_TYPES})


MAIN = "the main document part"
REFUSED = [
    ("document.xml", [("rId1", "header", "document.xml")], "header", "word/document.xml", MAIN),
    ("rooted path", [("rId1", "header", "/word/document.xml")], "header", "word/document.xml", MAIN),
    ("climbing path", [("rId1", "footer", "../word/document.xml")], "footer", "word/document.xml", MAIN),
    ("dotted path", [("rId1", "header", "./document.xml")], "header", "word/document.xml", MAIN),
    ("other letter case", [("rId1", "header", "Document.XML")], "header", "word/Document.XML", MAIN),
    ("notes", [("rId1", "footnotes", "document.xml")], "footnotes", "word/document.xml", MAIN),
    ("styles part", [("rId1", "header", "styles.xml")], "header", "word/styles.xml", "the styles part"),
    ("relationships part", [("rId1", "header", "_rels/document.xml.rels")], "header",
     "word/_rels/document.xml.rels", "a relationships part"),
    ("missing relationships part", [("rId1", "theme", "_rels/header1.xml.rels")], "theme",
     "word/_rels/header1.xml.rels", "a relationships part"),
    ("header and footer", [("rId1", "header", "header1.xml"), ("rId2", "footer", "header1.xml")], "footer",
     "word/header1.xml", "the header part of another relationship"),
    ("styles naming a header", [("rId1", "header", "header1.xml"), ("rId2", "styles", "header1.xml")], "styles",
     "word/header1.xml", "the header part of another relationship"),
    ("content types", [("rId1", "header", "../[Content_Types].xml")], "header", "[Content_Types].xml",
     "the content types part"),
]


@pytest.mark.parametrize("case, rows, role, path, what", REFUSED, ids=[c[0] for c in REFUSED])
def test_a_relationship_naming_a_part_of_another_role_is_refused(case, rows, role, path, what):
    with pytest.raises(m.ParseError) as raised:
        m.Document.open(package_with(*rows))
    rid = rows[-1][0]
    assert str(raised.value) == (f"invalid relationship in {RELS_PART}: relationship {rid} names {path} "
                                 f"as its {role} part, but that is {what}")


EXTERNAL_MAIN = relationships(("rId1", "header", "document.xml")).replace(
    'Target="document.xml"', 'Target="document.xml" TargetMode="External"')
ACCEPTED = [
    ("two headers of one part",
     package_with(("rId1", "header", "header1.xml"), ("rId2", "header", "header1.xml")), 2),
    ("parts in their own roles", package_with(("rId1", "header", "header1.xml"), ("rId2", "styles", "styles.xml"),
                                              ("rId3", "footnotes", "footnotes.xml")), 1),
    ("missing parts", package_with(("rId1", "footer", "styles2.xml"), ("rId2", "settings", "header9.xml")), 0),
    ("an external target", docx(para("body"), {RELS_PART: EXTERNAL_MAIN}), 0),
]


@pytest.mark.parametrize("case, data, headers", ACCEPTED, ids=[c[0] for c in ACCEPTED])
def test_parts_in_their_own_roles_open_and_save_whole(case, data, headers):
    doc = m.Document.open(data)
    assert len(doc.headers()) == headers
    reopened = m.Document.open(doc.save())
    assert reopened.text == doc.text == "body"
    assert len(reopened.headers()) == headers
