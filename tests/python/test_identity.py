"""Repeated paragraph ids get fresh ones at open; other parts keep theirs."""
import _quillorchard_docx as m
from docx_fixtures import docx, docx_with_header, para


def test_second_repeat_gets_the_seeded_id():
    doc = m.Document.open(docx(para("a", para_id="1A2B3C4D") + para("b", para_id="1A2B3C4D")))
    assert doc.paragraph_ids == ["1A2B3C4D", "40439427"]
    assert doc["40439427"].text == "b"


def test_fresh_id_avoids_ids_of_other_parts():
    body = para("a", para_id="1A2B3C4D") + para("b", para_id="1A2B3C4D")
    doc = m.Document.open(docx_with_header(body, para("h", para_id="40439427")))
    assert doc.paragraph_ids == ["1A2B3C4D", "166400E4"]


def test_header_keeps_the_id_a_fresh_one_avoided():
    body = para("a", para_id="1A2B3C4D") + para("b", para_id="1A2B3C4D")
    doc = m.Document.open(docx_with_header(body, para("h", para_id="40439427")))
    assert doc.headers()[0].paragraphs[0].id == "40439427"


def test_header_repeating_a_body_id_keeps_it():
    body = para("a", para_id="0000000A")
    doc = m.Document.open(docx_with_header(body, para("h", para_id="0000000A")))
    assert doc.paragraph_ids == ["0000000A"]
    assert doc.headers()[0].paragraphs[0].id == "0000000A"


def test_paragraph_without_id_stays_without():
    doc = m.Document.open(docx(para("a") + para("b", para_id="00000002")))
    assert doc.paragraph_ids == [None, "00000002"]
