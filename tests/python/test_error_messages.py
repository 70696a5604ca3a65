"""Error messages quote at most 200 characters of what the caller passed, then "…": a huge input
gives a short message, and the fixed text around the quote stays as it is."""
import json

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para

HUGE = "x" * 5_000_000


@pytest.fixture(scope="module")
def doc():
    return m.Document.open(docx(para("x")))


def display_list_with(primitive):
    return json.dumps({"pages": [{"pageIndex": 0, "width": 1, "height": 1, "primitives": [primitive]}]})


CASES = [
    ("render_docx_markdown of a str", ValueError, "invalid structured content: invalid type: string",
     lambda doc: m.render_docx_markdown(HUGE)),
    ("render_docx_markdown of a wrong member", ValueError, "invalid structured content: invalid type: string",
     lambda doc: m.render_docx_markdown({"schemaVersion": HUGE})),
    ("layout of a JSON string", ValueError, "invalid layout input: invalid type: string",
     lambda doc: doc.layout(json.dumps(HUGE))),
    ("layout option", ValueError, "invalid layout input: invalid type: string",
     lambda doc: doc.layout({"measured": [], "options": {"pageSize": HUGE}})),
    ("from_json of a JSON string", ValueError, "invalid display list: invalid type: string",
     lambda doc: m.DisplayList.from_json(json.dumps(HUGE))),
    ("from_json primitive kind", ValueError, "invalid display list: unknown variant `",
     lambda doc: m.DisplayList.from_json(display_list_with({"kind": HUGE}))),
    ("find_content_controls of a str", ValueError, "invalid query: invalid type: string",
     lambda doc: doc.find_content_controls(HUGE)),
    ("find_content_controls kind", ValueError, "invalid query: unknown variant `",
     lambda doc: doc.find_content_controls({"kind": HUGE})),
    ("parse limit", ValueError, "unknown parse limit ", lambda doc: m.Document.open(b"", limits={HUGE: 1})),
    ("story name", ValueError, "stories may name body, headers, footers, footnotes, endnotes, or comments, not",
     lambda doc: doc.export_structured(revision_view="accepted", stories=[HUGE])),
    ("revision view", ValueError, "revision_view must be accepted, original, or markup, not",
     lambda doc: doc.export_markdown(revision_view=HUGE)),
    ("paragraph id", KeyError, "no paragraph with ID", lambda doc: doc[HUGE]),
    ("replace_text id", KeyError, "paragraph ", lambda doc: doc.replace_text(HUGE, "y")),
    ("origin", ValueError, "origin must be local, agent, remote, or system, not",
     lambda doc: setattr(doc, "origin", HUGE)),
    ("image scope", ValueError, "scope must be body, header_footer, footnotes, or endnotes, not",
     lambda doc: doc.register_image("rId1", b"", scope=HUGE)),
    ("keyword name", TypeError, "save() got an unexpected keyword argument", lambda doc: doc.save(**{HUGE: 1})),
]


@pytest.mark.parametrize("case, exception, start, call", CASES, ids=[c[0] for c in CASES])
def test_a_huge_input_is_quoted_short(doc, case, exception, start, call):
    with pytest.raises(exception) as raised:
        call(doc)
    message = raised.value.args[0]
    # 200 characters of the input, or of its repr with the opening quote for the keyword name.
    assert message.startswith(start) and "x" * 199 + "\u2026" in message and "x" * 201 not in message
    assert len(message) < 1000


def test_an_input_of_200_characters_is_quoted_whole(doc):
    name = "y" * 200
    with pytest.raises(ValueError, match=f"^unknown parse limit {name}$"):
        m.Document.open(b"", limits={name: 1})
    with pytest.raises(ValueError) as raised:
        m.DisplayList.from_json(display_list_with({"kind": name}))
    assert f"unknown variant `{name}`" in str(raised.value)


@pytest.mark.parametrize("index", [10 ** 300, -(10 ** 300)], ids=["positive", "negative"])
def test_a_huge_index_is_shown_short(doc, index):
    shown = str(index)[:200] + "\u2026"
    with pytest.raises(IndexError) as raised:
        doc.paragraph(index)
    assert str(raised.value) == f"paragraph index {shown} out of range for 1 paragraph(s)"
    with pytest.raises(IndexError) as raised:
        doc.render_png(m.DisplayList.from_json('{"pages":[]}'), index)
    assert str(raised.value) == f"page index {shown} out of range"
