"""The accepted and original views of a story, with and without revisions beside plain paragraphs:
each paragraph reads as its own view has it."""

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para

AUTHORED = 'w:author="A" w:date="2024-01-01T00:00:00Z"'
RESTYLED = (f'<w:p><w:pPr><w:pStyle w:val="Heading1"/><w:pPrChange w:id="5" {AUTHORED}><w:pPr>'
            '<w:pStyle w:val="Quote"/></w:pPr></w:pPrChange></w:pPr><w:r><w:t>restyled</w:t></w:r></w:p>')
REWORDED = ('<w:p><w:r><w:t xml:space="preserve">kept </w:t></w:r>'
            f'<w:del w:id="6" {AUTHORED}><w:r><w:delText>old</w:delText></w:r></w:del>'
            f'<w:ins w:id="7" {AUTHORED}><w:r><w:t>new</w:t></w:r></w:ins></w:p>')


def paragraphs(document, view):
    blocks = document.export_structured(revision_view=view)["stories"][0]["blocks"]
    return [(b["paragraph"]["styleId"], "".join(i.get("text", "") for i in b["paragraph"]["inlines"]))
            for b in blocks]


@pytest.mark.parametrize("body, accepted, original", [
    (para("plain", style="Quote"), [("Quote", "plain")], [("Quote", "plain")]),
    (para("plain") + RESTYLED, [(None, "plain"), ("Heading1", "restyled")], [(None, "plain"), ("Quote", "restyled")]),
    (para("plain") + REWORDED, [(None, "plain"), (None, "kept new")], [(None, "plain"), (None, "kept old")]),
])
def test_each_view_reads_its_own_style_and_text(body, accepted, original):
    document = m.Document.open(docx(body))
    assert paragraphs(document, "accepted") == accepted
    assert paragraphs(document, "original") == original
