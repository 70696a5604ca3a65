"""Document.list_content_controls and find_content_controls."""

import json

import pytest

import _quillorchard_docx as m
from docx_fixtures import NAMESPACES, REL, docx, para, run
from growth import assert_grows_at_most

ALL_STORIES = ["body", "headers", "footers", "footnotes", "endnotes", "comments"]
SNAPSHOT_KEYS = ["controlId", "ooxmlId", "controlType", "tag", "alias", "lock", "showingPlaceholder", "dataBound",
                 "placement", "anchor", "parentControlId", "value", "multiLine", "effectiveLock"]


def sdt(content, props=""):
    return f"<w:sdt><w:sdtPr>{props}</w:sdtPr><w:sdtContent>{content}</w:sdtContent></w:sdt>"


def tagged(tag, text="v"):
    return sdt(run(text), f'<w:tag w:val="{tag}"/>')


def open_body(body):
    return m.Document.open(docx(body))


def test_a_document_without_controls():
    document = open_body(para("x"))
    read = document.list_content_controls()
    assert read == {"schemaVersion": 1, "anchorScope": "snapshot", "includedStories": ALL_STORIES,
                    "controls": [], "complete": True, "diagnostics": []}
    assert list(read) == ["schemaVersion", "anchorScope", "includedStories", "controls", "complete", "diagnostics"]
    assert document.list_content_controls(stories=["footers", "body"])["includedStories"] == ["body", "footers"]
    assert document.list_content_controls(stories=("comments", "body", "body"))["includedStories"] == \
        ["body", "comments"]
    assert document.list_content_controls(stories=None)["includedStories"] == ALL_STORIES


def two_headers_of_one_part(body):
    """Two sections whose default headers are one part under two relationship ids."""
    def section(rel_id):
        return f'<w:sectPr><w:headerReference w:type="default" r:id="{rel_id}"/></w:sectPr>'
    rels = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId7" Type="{REL}/header" Target="header1.xml"/>'
            f'<Relationship Id="rId8" Type="{REL}/header" Target="header1.xml"/></Relationships>')
    header = f'<?xml version="1.0"?><w:hdr {NAMESPACES}>{para("h")}</w:hdr>'
    return m.Document.open(docx(para(body, sect=section("rId7")) + section("rId8"),
                                {"word/_rels/document.xml.rels": rels, "word/header1.xml": header}))


@pytest.mark.parametrize("stories", [None, ["comments"], ["headers"]])
def test_a_package_without_sdt_reads_as_its_session_would(stories):
    # "sdt" as text takes the read through a session of the stories; without it the read is made
    # from the relationships alone. Both give the same result, the shared-part note included.
    without, with_text = (two_headers_of_one_part(text) for text in ("x", "sdt"))
    read = without.list_content_controls(stories=stories)
    assert read == with_text.list_content_controls(stories=stories)
    assert read["controls"] == [] and read["complete"] is True
    assert [d["message"] for d in read["diagnostics"]] == [
        "Story hf:rId8 reads part word/header1.xml as story hf:rId7 does, so only the controls of hf:rId7 are "
        "listed and fills write both."]
    query = {"kind": "tag", "tag": "t"}
    assert without.find_content_controls(query, stories=stories) == with_text.find_content_controls(query, stories=stories)


def test_inline_and_block_controls():
    body = para(run("a"), sdt(run("one"), '<w:id w:val="42"/>'), sdt(run("two"), "<w:text/>"), para_id="0A1B2C3D")
    body += para(sdt(run("three")))
    body += sdt(para("a") + para("b"), '<w:alias w:val="blk"/>')
    controls = open_body(body).list_content_controls()["controls"]
    assert [c["controlId"] for c in controls[:2]] == ["body|0A1B2C3D|0", "body|0A1B2C3D|1"]
    for control in controls:
        assert list(control) == SNAPSHOT_KEYS
    first, second, third, block = controls
    assert first["placement"] == "inline"
    assert first["anchor"] == {"kind": "control", "story": "body", "controlId": "body|0A1B2C3D|0"}
    assert (first["ooxmlId"], first["controlType"], first["multiLine"]) == ("42", "richText", None)
    assert first["value"] == {"kind": "text", "text": "one"}
    assert (second["controlType"], second["multiLine"]) == ("plainText", False)
    assert third["controlId"].startswith("body|") and third["controlId"].endswith("|0")
    assert block["placement"] == "block" and block["alias"] == "blk"
    assert block["value"] == {"kind": "text", "text": "a\nb"}


def test_unselected_stories_are_counted_in_one_note():
    document = open_body(para(tagged("a"), tagged("b"), tagged("c")))
    read = document.list_content_controls(stories=["comments"])
    assert read["controls"] == []
    assert read["diagnostics"] == [{
        "code": "stories-omitted", "severity": "info", "anchor": None,
        "message": '3 content controls in body stories are not included; select "body" to include them.'}]
    assert read["complete"] is True


def test_find_by_tag_matches_exact_bytes_only():
    document = open_body(para(tagged("X"), tagged("x"), tagged("X "), sdt(run("none"))))
    found = document.find_content_controls({"kind": "tag", "tag": "X"})["controls"]
    assert [c["tag"] for c in found] == ["X"]
    assert document.find_content_controls(query={"kind": "alias", "alias": "X"})["controls"] == []
    first_id = document.list_content_controls()["controls"][1]["controlId"]
    assert [c["tag"] for c in document.find_content_controls({"kind": "id", "controlId": first_id})["controls"]] == ["x"]


@pytest.mark.parametrize("kwargs, message", [
    ({"max_controls": 0}, "invalid-options: maxControls must be at least 1"),
    ({"max_controls": 1000001}, "limit-exceeded: maxControls may be at most 1000000"),
    ({"max_bytes": 1023}, "invalid-options: maxBytes must be at least 1024"),
    ({"max_bytes": 67108865}, "limit-exceeded: maxBytes may be at most 67108864"),
    ({"stories": []}, "invalid-options: stories must name at least one category"),
])
def test_option_refusals(kwargs, message):
    document = open_body(para("x"))
    with pytest.raises(m.ExportError) as raised:
        document.list_content_controls(**kwargs)
    assert str(raised.value) == message
    code, text = message.split(": ", 1)
    assert raised.value.failure == {"code": code, "target": None, "message": text}


def test_the_control_budget_refuses_whole_reads():
    document = open_body(para(*[tagged("T")] * 10001))
    with pytest.raises(m.ExportError, match="^limit-exceeded: the read holds 10001 content controls, "
                                            "more than maxControls 10000$"):
        document.find_content_controls({"kind": "tag", "tag": "T"})
    assert len(document.find_content_controls({"kind": "tag", "tag": "T"}, max_controls=10001)["controls"]) == 10001


@pytest.mark.parametrize("query, error, message", [
    ({"kind": "id", "controlId": "x", "extra": 1}, ValueError,
     "^invalid query: unknown field `extra`, expected `controlId`$"),
    ({"tag": "a"}, ValueError, "^invalid query: missing field `kind` at line 1 column "),
    ({"kind": "tag"}, ValueError, "^invalid query: "),
    ('{"kind": "tag", "tag": "a"}', ValueError, "internally tagged enum ContentControlQuery"),
    ({"kind": "tag", "tag": {1}}, TypeError, "set"),
])
def test_query_refusals(query, error, message):
    document = open_body(para("x"))
    with pytest.raises(error, match=message):
        document.find_content_controls(query)
    # The query is read before the story names.
    with pytest.raises(error, match=message):
        document.find_content_controls(query, stories=["nowhere"])


def test_limits_are_converted_before_the_query():
    document = open_body(para("x"))
    with pytest.raises(OverflowError, match="out of range integral type conversion attempted"):
        document.find_content_controls({"tag": "a"}, max_controls=4294967296)


def test_effective_locks_and_parents():
    def nested(outer_lock, inner_lock):
        inner_props = f'<w:lock w:val="{inner_lock}"/>' if inner_lock else ""
        inner = sdt(para("in"), inner_props + '<w:tag w:val="inner"/>')
        return sdt(inner, f'<w:lock w:val="{outer_lock}"/>')

    cases = [
        ("sdtLocked", "sdtLocked", {"content": False, "control": True, "known": True}),
        ("contentLocked", None, {"content": True, "control": True, "known": True}),
        ("unlocked", "SdtLocked", {"content": False, "control": False, "known": False}),
    ]
    for outer_lock, inner_lock, lock in cases:
        outer, inner = open_body(nested(outer_lock, inner_lock)).list_content_controls()["controls"]
        assert inner["effectiveLock"] == lock, (outer_lock, inner_lock)
        assert inner["parentControlId"] == outer["controlId"]
        assert outer["parentControlId"] is None


def test_the_byte_budget_is_exact():
    document = open_body(para(*[tagged(f"t{n}") for n in range(20)]))
    read = document.list_content_controls()
    length = len(json.dumps(read, separators=(",", ":"), ensure_ascii=False).encode())
    assert length > 1024
    assert document.list_content_controls(max_bytes=length) == read
    with pytest.raises(m.ExportError, match=f"^limit-exceeded: the read serializes to more than maxBytes "
                                            f"{length - 1} bytes$"):
        document.list_content_controls(max_bytes=length - 1)


def test_nesting_deeper_than_32_levels_is_refused():
    def nested_blocks(levels):
        markup = para("core")
        for _ in range(levels):
            markup = sdt(markup)
        return markup

    assert len(open_body(nested_blocks(32)).list_content_controls()["controls"]) == 32
    with pytest.raises(m.ExportError, match="^limit-exceeded: content is nested more than 32 levels deep$"):
        open_body(nested_blocks(33)).list_content_controls()


def test_reads_do_not_change_or_hold_the_document():
    document = open_body(para("plain", para_id="00000001") + para(tagged("a"), para_id="00000002"))
    before = document.list_content_controls()
    with pytest.raises(m.ExportError):
        document.list_content_controls(max_controls=0)
    # The borrow is released on every path: an edit goes through afterwards, and the next read
    # sees the document as it now stands.
    document.replace_text("00000001", "edited")
    assert document.list_content_controls() == before


def test_a_large_read_takes_time_linear_in_its_controls():
    def reading(paragraphs):
        document = open_body("".join(para(*[tagged("T")] * 100) for _ in range(paragraphs)))

        def work():
            read = document.list_content_controls(max_controls=1000000, max_bytes=67108864)
            assert len(read["controls"]) == paragraphs * 100
        return work

    # Eight times the controls: about eight times the time when linear, sixty-four when quadratic.
    assert_grows_at_most(reading, 25, 200, 20)


def test_a_control_around_a_table_cell_is_listed_with_the_cell_as_content():
    dropdown = ('<w:tag w:val="kind"/><w:alias w:val="Kind"/><w:dropDownList>'
                '<w:listItem w:displayText="Body copy" w:value="Body copy"/>'
                '<w:listItem w:displayText="Link" w:value="Link"/></w:dropDownList>')
    cell = '<w:tc><w:tcPr><w:tcW w:w="2000"/></w:tcPr>' + para("Body copy") + "</w:tc>"
    table = ('<w:tbl><w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="2000"/></w:tblGrid><w:tr><w:tc>' +
             para("col1") + "</w:tc>" + sdt(cell, dropdown) + "</w:tr></w:tbl>")
    document = open_body(table + para("after"))
    read = document.list_content_controls()
    assert read["complete"] and read["diagnostics"] == []
    [control] = read["controls"]
    assert (control["controlType"], control["tag"], control["placement"]) == ("dropDownList", "kind", "block")
    assert control["value"] == {"kind": "text", "text": "Body copy"}
    assert document.find_content_controls({"kind": "tag", "tag": "kind"})["controls"] == [control]
    assert [c.text for c in document.tables()[0].rows[0].cells] == ["col1", "Body copy"]


def tc(*blocks):
    return "<w:tc>" + "".join(para(block) if not block.startswith("<") else block for block in blocks) + "</w:tc>"


def tr(*cells):
    return "<w:tr>" + "".join(cells) + "</w:tr>"


def grid_table(*rows):
    return '<w:tbl><w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="2000"/></w:tblGrid>' + "".join(rows) + "</w:tbl>"


DROPDOWN = ('<w:tag w:val="status"/><w:lock w:val="contentLocked"/><w:dropDownList>'
            '<w:listItem w:displayText="Open" w:value="open"/><w:listItem w:displayText="Closed" w:value="closed"/>'
            '<w:listItem w:displayText="Held" w:value="held"/></w:dropDownList>')


def test_controls_around_rows_and_cells_are_listed_with_their_cells_text():
    wrapped_rows = [tr(tc("Open", "note"), tc(para(tagged("inner", "x")))), tr(tc("a"), tc("b"))]
    wrapped_cells = [tc("m1"), tc("m2")]
    body = (para(tagged("before")) +
            grid_table(tr(tc("h1"), tc("h2")), sdt("".join(wrapped_rows), DROPDOWN),
                       tr(sdt("".join(wrapped_cells), '<w:tag w:val="pair"/>'), tc("last"))) +
            para(tagged("after")))
    document = open_body(body)
    read = document.list_content_controls()
    assert read["complete"] and read["diagnostics"] == []
    before, rows, inner, cells, after = read["controls"]
    assert [c["tag"] for c in (before, rows, inner, cells, after)] == ["before", "status", "inner", "pair", "after"]
    for control in (rows, cells):
        assert control["placement"] == "block" and control["anchor"]["kind"] == "sourcePart"
        assert control["controlId"] == "word/document.xml#" + "/".join(map(str, control["anchor"]["path"]))
    assert rows["anchor"]["path"] == [0, 1, 2]
    assert (rows["controlType"], rows["lock"]) == ("dropDownList", "contentLocked")
    assert rows["value"] == {"kind": "unavailable", "reason": "non-text-content"}  # it holds a control
    assert cells["value"] == {"kind": "text", "text": "m1\tm2"}
    assert inner["parentControlId"] == rows["controlId"]
    assert inner["effectiveLock"] == {"content": True, "control": True, "known": True}
    assert cells["parentControlId"] is None
    assert document.find_content_controls({"kind": "tag", "tag": "status"})["controls"] == [rows]
    assert document.find_content_controls({"kind": "id", "controlId": cells["controlId"]})["controls"] == [cells]
    # The rows and cells read as those of the same table without the controls.
    plain = open_body(grid_table(tr(tc("h1"), tc("h2")), *wrapped_rows, tr(*wrapped_cells, tc("last"))))
    assert [row.text for row in document.tables()[0].rows] == [row.text for row in plain.tables()[0].rows]


@pytest.mark.parametrize("rows, tag, text", [
    ([tr(sdt(tc("x") + tc("y"), '<w:tag w:val="c"/>'))], "c", "x\ty"),
    ([sdt(tr(tc("a"), tc("")) + tr(tc(""), tc("d")), '<w:tag w:val="r"/>')], "r", "a\t\n\td"),
    ([sdt(sdt(tr(tc("a"), tc("b")), '<w:tag w:val="in"/>'), '<w:tag w:val="out"/>')], "in", "a\tb"),
    ([tr(tc("a"), sdt("", '<w:tag w:val="empty"/>'), tc("b"))], "empty", ""),
    ([sdt(tr(tc("a"), tc("b")), '<w:tag w:val="t"/>'), tr(tc(sdt(para("c"), '<w:tag w:val="k"/>')), tc("d"))],
     "k", "c"),
])
def test_rows_and_cells_wrapped_in_several_ways(rows, tag, text):
    document = open_body(grid_table(*rows))
    read = document.list_content_controls()
    assert read["complete"] and read["diagnostics"] == []
    [found] = document.find_content_controls({"kind": "tag", "tag": tag})["controls"]
    assert found["value"] == {"kind": "text", "text": text}
    assert len(read["controls"]) == sum(markup.count("<w:sdt>") for markup in rows)


def test_controls_around_rows_nest_as_deep_as_block_controls():
    def nested_rows(levels):
        markup = tr(tc("core"))
        for level in range(levels):
            markup = sdt(markup, f'<w:tag w:val="{level}"/>')
        return grid_table(markup)

    assert len(open_body(nested_rows(31)).list_content_controls()["controls"]) == 31
    with pytest.raises(m.ExportError, match="^limit-exceeded: content is nested more than 32 levels deep$"):
        open_body(nested_rows(32)).list_content_controls()


def test_a_foreign_block_in_a_control_around_a_cell_is_found_in_the_package():
    foreign = '<x:note xmlns:x="urn:example:x">' + sdt(para("f"), '<w:tag w:val="inside"/>') + "</x:note>"
    cell = sdt("<w:tc>" + para("a") + foreign + "</w:tc>", '<w:tag w:val="cell"/>')
    read = open_body(grid_table(tr(tc("h"), cell))).list_content_controls()
    assert read["complete"] and read["diagnostics"] == []
    control, inside = read["controls"]
    assert inside["parentControlId"] == control["controlId"]
    assert inside["anchor"]["kind"] == "sourcePart" and inside["anchor"]["path"] == [0, 0, 1, 1, 1, 0, 1, 0]
