"""Repeated paragraph ids get fresh ones at open; other parts keep theirs."""
import io
import zipfile

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, docx_with_header, document_xml, package, para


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


WORD_W14 = 'xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml"'


def with_root_w14(data_xml, binding):
    return package({"word/document.xml": data_xml.replace(WORD_W14, binding)})


# A root that binds w14 elsewhere makes w14:paraId another namespace's attribute: it is no id, and
# the save keeps the binding, so it does not become one. An id under a prefix bound to Word's
# namespace stays an id.
ROOT_BINDINGS = [
    ("w14 bound elsewhere", 'xmlns:w14="urn:not-word"', [None, None]),
    ("Word's namespace under x", 'xmlns:w14="urn:not-word" xmlns:x="http://schemas.microsoft.com/office/word/2010/wordml"',
     ["1A2B3C4D", None]),
]


@pytest.mark.parametrize("case, binding, ids", ROOT_BINDINGS, ids=[c[0] for c in ROOT_BINDINGS])
def test_ids_survive_a_round_trip_whatever_w14_is_bound_to(case, binding, ids):
    body = '<w:p x:paraId="1A2B3C4D" w14:paraId="11111111"/>' if "xmlns:x" in binding else para("a", para_id="11111111")
    body += para("b", para_id="22222222")
    doc = m.Document.open(with_root_w14(document_xml(body), binding))
    assert doc.paragraph_ids == ids
    saved = doc.save()
    assert m.Document.open(saved).paragraph_ids == ids
    assert b'xmlns:w14="urn:not-word"' in zipfile.ZipFile(io.BytesIO(saved)).read("word/document.xml")


def test_repeated_ids_reach_the_first_paragraph_and_saves_keep_them():
    body = para("a", para_id="1A2B3C4D") + para("b", para_id="1a2b3c4d") + para("c", para_id="ZZ") + para("d", para_id="ZZ")
    data = docx(body)
    doc = m.Document.open(data)
    fresh = doc.paragraph_ids[1]
    assert doc.paragraph_ids == ["1A2B3C4D", fresh, None, None] and fresh.upper() != "1A2B3C4D"
    assert fresh.encode() not in zipfile.ZipFile(io.BytesIO(data)).read("word/document.xml")
    with pytest.raises(KeyError, match='paragraph "ZZ" was not found'):
        doc.replace_text("ZZ", "x")
    doc.replace_text("1A2B3C4D", "first")
    doc.replace_text(fresh, "second")
    saved = zipfile.ZipFile(io.BytesIO(doc.save())).read("word/document.xml").decode()
    assert saved.count('w14:paraId="1A2B3C4D"') == 1 and 'w14:paraId="1a2b3c4d"' in saved
    assert [p.text for p in m.Document.open(doc.save()).paragraphs()] == ["first", "second", "c", "d"]
