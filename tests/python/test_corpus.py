"""Every real package of the shared corpus opens (or fails with a parse error of a known form),
and every read of an opened one is consistent with the others."""
import pathlib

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
