"""Every real package of the shared corpus opens (or fails with a parse error of a known form),
and every read of an opened one is consistent with the others."""
import pathlib
import zipfile
from collections import Counter
from xml.etree import ElementTree

import pytest

import _quillorchard_docx as m

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = next((p for p in (ROOT.parent / "shared" / "corpus", ROOT.parent.parent / "shared" / "corpus")
               if p.is_dir()), None)
FILES = sorted(p for p in CORPUS.rglob("*") if p.is_file() and p.suffix != ".md") if CORPUS else []

PARSE_ERROR_FORMS = (
    "container error: ", "unsafe XML in ", "resource limit ", "malformed XML in ",
    "invalid relationship in ", "canonical encoding failed: ",
)

# Files expected to fail, with their exact message and why.
EXPECTED_FAILURES = {}

pytestmark = pytest.mark.skipif(CORPUS is None, reason="shared corpus folder is absent")


def joined(texts, separator="\n"):
    return separator.join(t for t in texts if t)


def check_document(doc):
    paragraphs = doc.paragraphs()
    structure = doc.structure()
    assert len(doc) == len(paragraphs) == len(doc.paragraph_ids) == structure.body_paragraphs
    ids = [i for i in doc.paragraph_ids if i is not None]
    assert len(ids) == len(set(ids))
    for i in ids:
        assert doc[i].id == i
    assert doc.text == joined(p.text for p in paragraphs)
    for p in paragraphs:
        assert p.text == "".join(r.text for r in p.runs)
        repr(p)
        for r in p.runs:
            repr(r)
            (r.bold, r.italic, r.underline, r.strike, r.font_size, r.font_family, r.color, r.style_id)
        (p.id, p.style, p.alignment)
    tables = doc.tables()
    assert len(tables) == structure.body_tables
    for t in tables:
        assert t.text == joined(row.text for row in t.rows)
        assert len(t) == len(t.rows)
        repr(t)
        t.column_widths
        for row in t.rows:
            assert row.text == "\t".join(cell.text for cell in row.cells)
            repr(row)
            for cell in row.cells:
                assert cell.text == joined(p.text for p in cell.paragraphs)
                repr(cell)
                cell.tables
    sections = doc.sections()
    assert len(sections) == structure.sections
    if sections:
        assert sum(len(s.paragraphs) for s in sections) == len(doc)
    for s in sections:
        assert s.text == joined(p.text for p in s.paragraphs)
        repr(s)
        (s.id, s.page_width, s.page_height, s.orientation, s.margin_top, s.margin_bottom,
         s.margin_left, s.margin_right)
    for part in doc.headers() + doc.footers():
        assert part.text == joined(p.text for p in part.paragraphs)
        repr(part)
        (part.rel_id, part.kind)
    assert len(doc.headers()) == structure.headers and len(doc.footers()) == structure.footers
    repr(doc)
    repr(structure)
    doc.warnings
    doc.template_variables


@pytest.mark.parametrize("path", FILES, ids=lambda p: str(p.relative_to(CORPUS)))
def test_corpus_file(path):
    name = str(path.relative_to(CORPUS))
    try:
        from_path = m.Document.open_path(path)
    except m.ParseError as error:
        message = str(error)
        if name in EXPECTED_FAILURES:
            assert message == EXPECTED_FAILURES[name][0]
            return
        assert message.startswith(PARSE_ERROR_FORMS), message
        pytest.fail(f"unexpected parse error: {message}")
    assert name not in EXPECTED_FAILURES
    from_bytes = m.Document.open(path.read_bytes())
    assert from_bytes.paragraph_ids == from_path.paragraph_ids
    assert from_bytes.text == from_path.text
    check_document(from_path)


# The text check: every character of the main part's w:t (and w:delText) elements reaches the
# body story of the export in the revision view that shows it. Left out of the source side, as
# the readers leave them out of a story's text: text boxes and the shapes and pictures that hold
# them (their text is a story of its own), and the branches of mc:AlternateContent that are not
# chosen. White space is not compared (line breaks inside w:t read as spaces).
MC = "{http://schemas.openxmlformats.org/markup-compatibility/2006}"
NOT_STORY_TEXT = {"txbxContent", "drawing", "pict", "object"}
# Choices whose Requires the readers meet; any other prefix leaves the choice for the fallback.
UNDERSTOOD = {"w", "r", "m", "o", "v", "a", "wp", "pic", "w10", "w14", "w15", "wpc", "wpg", "wps", "wp14"}
ALL_STORIES = ["body", "headers", "footers", "footnotes", "endnotes", "comments"]


def main_part_name(archive):
    rels = ElementTree.fromstring(archive.read("_rels/.rels"))
    target = next(r.get("Target") for r in rels if r.get("Type").endswith("/officeDocument"))
    return target.lstrip("/")


def chosen_branch(alternate):
    for branch in alternate:
        if branch.tag == MC + "Choice" and set(branch.get("Requires", "").split()) <= UNDERSTOOD:
            return branch
    return next((b for b in alternate if b.tag == MC + "Fallback"), None)


def source_characters(body, w):
    """Counters of the non-space characters of the body's text in the accepted and original views.

    Excluded on purpose: a tracked paragraph-mark change moves a paragraph boundary that a view
    cannot reconstruct, so the export shows that paragraph and the one after it as "unsupported"
    blocks with an "unsupported-revision" warning (a deleted mark in the accepted view, an inserted
    one in the original view); their text is not compared in that view.
    `w` is the main namespace in braces (transitional or strict)."""
    def mark_change(paragraph, kind):
        return paragraph.find(f"{w}pPr/{w}rPr/{w}{kind}") is not None

    views = {"accepted": Counter(), "original": Counter()}
    previous = {"ins": False, "del": False}

    def walk(element, deleted, skip):
        if element.tag.startswith(w) and element.tag[len(w):] in NOT_STORY_TEXT:
            return
        if element.tag == MC + "AlternateContent":
            branch = chosen_branch(element)
            if branch is not None:
                walk(branch, deleted, skip)
            return
        if element.tag == w + "p":
            skip = {"accepted": mark_change(element, "del") or previous["del"],
                    "original": mark_change(element, "ins") or previous["ins"]}
            previous["ins"] = mark_change(element, "ins")
            previous["del"] = mark_change(element, "del")
        deleted = deleted or element.tag in (w + "del", w + "moveFrom")
        if element.tag in (w + "t", w + "delText"):
            view = "original" if deleted or element.tag == w + "delText" else "accepted"
            if not skip[view]:
                views[view].update(c for c in "".join(element.itertext()) if not c.isspace())
            return
        for child in element:
            walk(child, deleted, skip)

    walk(body, False, {"accepted": False, "original": False})
    return views


def exported_characters(content):
    texts = []

    def collect(value):
        if isinstance(value, dict):
            for key, member in value.items():
                if key == "text" and isinstance(member, str):
                    texts.append(member)
                else:
                    collect(member)
        elif isinstance(value, list):
            for member in value:
                collect(member)

    collect([story["blocks"] for story in content["stories"] if story["story"] == "body"])
    return Counter(c for c in "".join(texts) if not c.isspace())


@pytest.mark.parametrize("path", FILES, ids=lambda p: str(p.relative_to(CORPUS)))
def test_corpus_text_reaches_the_export(path):
    name = str(path.relative_to(CORPUS))
    if name in EXPECTED_FAILURES:
        return
    with zipfile.ZipFile(path) as archive:
        root = ElementTree.fromstring(archive.read(main_part_name(archive)))
    w = root.tag[:root.tag.index("}") + 1]
    body = root.find(w + "body")
    if body is None:
        return
    document = m.Document.open_path(path)
    for view, wanted in source_characters(body, w).items():
        if not wanted:
            continue
        content = document.export_structured(revision_view=view, stories=ALL_STORIES,
                                             max_blocks=1_000_000, max_bytes=67_108_864)
        missing = wanted - exported_characters(content)
        assert not missing, f"{view} view lacks {''.join(sorted(missing.elements()))!r}"
