"""Text boxes in the body are read one nesting level deeper than their paragraph."""
import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para, run

TEXT_BOX = (
    '<w:drawing xmlns:wp="urn:wp" xmlns:wps="urn:wps" xmlns:a="urn:a"><wp:inline>'
    '<wp:extent cx="100" cy="100"/><a:graphic><a:graphicData><wps:wsp><wps:txbx><w:txbxContent>'
    + para("inside")
    + "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing>"
)
D = docx(para("before", run(TEXT_BOX)))


def test_text_box_opens_with_default_limits():
    doc = m.Document.open(D)
    assert doc.text == "before"


def test_text_box_past_the_nesting_limit_fails_the_open():
    with pytest.raises(m.ParseError) as raised:
        m.Document.open(D, limits={"max_nesting_depth": 0})
    assert str(raised.value) == "resource limit nestingDepth exceeded in word/document.xml"
