"""Properties, views and read methods over small packages."""
import sys
import threading

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, docx_with_header, para, run, table

TAB, PAGE, COLUMN, BR = "<w:tab/>", '<w:br w:type="page"/>', '<w:br w:type="column"/>', "<w:br/>"


def open_body(body, **kwargs):
    return m.Document.open(docx(body), **kwargs)


def test_text_skips_empty_paragraphs():
    doc = open_body(para("A") + para() + para("B"))
    assert doc.text == "A\nB"
    assert len(doc) == 3


def test_template_variables_listed_once():
    doc = open_body(para("{{client_name}}") + para("{client_name}") + para("{1st} {a b}"))
    assert doc.template_variables == ["client_name"]


@pytest.mark.parametrize("text, names", [
    ("&#123;by_number}", ["by_number"]),
    ("&#x7B;by_hex}", ["by_hex"]),
    ("&amp;{plain} &lt;b&gt;", ["plain"]),
    ("no names &amp; no braces", []),
])
def test_template_variables_behind_references(text, names):
    assert open_body(para(f"<w:r><w:t>{text}</w:t></w:r>")).template_variables == names


@pytest.mark.parametrize("items, expected", [
    (("a", TAB, "b", PAGE), "a\tb\x0c"),
    (("a", COLUMN, "b"), "a\nb"),
    (("a", BR, "b"), "a\nb"),
])
def test_run_text_of_direct_runs(items, expected):
    doc = open_body(para(run(*items)))
    assert doc[0].text == expected
    assert doc[0].runs[0].text == expected


def test_hyperlink_runs_drop_tabs_and_breaks():
    link = f'<w:hyperlink w:anchor="x">{run("a", TAB, "b", PAGE)}</w:hyperlink>'
    doc = open_body(para(link))
    assert doc[0].text == "ab"
    assert [r.text for r in doc[0].runs] == ["ab"]


def test_complex_field_shows_its_result():
    field = (run('<w:fldChar w:fldCharType="begin"/>') + run('<w:instrText>PAGE</w:instrText>') +
             run('<w:fldChar w:fldCharType="separate"/>') + run("7") +
             run('<w:fldChar w:fldCharType="end"/>'))
    assert open_body(para(field))[0].text == "7"


MATH = '<m:oMath xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math"><m:r><m:t>E</m:t></m:r></m:oMath>'


# What the plain text leaves out and keeps, as the documentation lists it for users.
@pytest.mark.parametrize("content, expected", [
    (run("keep ") + '<w:ins w:id="1" w:author="a">' + run("new") + '</w:ins><w:del w:id="2" w:author="a">'
     '<w:r><w:delText>old</w:delText></w:r></w:del>', "keep "),
    (run("a") + '<w:moveTo w:id="1" w:author="a">' + run("moved") + "</w:moveTo>", "a"),
    (run("a") + "<w:sdt><w:sdtContent>" + run("inline") + "</w:sdtContent></w:sdt>" + run("b"), "ab"),
    (run("x") + MATH, "x"),
    (run("a", '<w:sym w:font="Symbol" w:char="F061"/>', '<w:ptab w:relativeTo="margin" w:alignment="right" '
     'w:leader="none"/>', "<w:noBreakHyphen/>", "<w:softHyphen/>", "b"), "ab"),
    (run("a", "<w:cr/>", "b"), "a\nb"),
    (run("hidden ", props="<w:vanish/>") + run("shown"), "hidden shown"),
], ids=["tracked insertion and deletion", "tracked move", "inline content control", "equation",
        "symbol, positional tab and hyphens", "carriage return", "hidden text"])
def test_plain_text_leaves_out_what_only_the_exports_carry(content, expected):
    doc = open_body(para(content))
    assert doc[0].text == doc.text == expected


@pytest.mark.parametrize("text, names", [
    ("{single} {{double}} ${dollar}", ["single", "double", "dollar"]),
    ("{{ spaced }} {first name} {} {a.b-c_1}", ["a.b-c_1"]),
    ("{x {y} {Y}", ["y", "Y"]),
])
def test_template_variable_forms(text, names):
    assert open_body(para(text)).template_variables == names


def test_table_text_keeps_empty_rows_tab():
    body = table([[para("a"), para("b")], [para(), para()], [para("c"), para("d")]])
    doc = open_body(body)
    [t] = doc.tables()
    assert t.text == "a\tb\n\t\nc\td"
    assert len(t) == len(t.rows) == 3
    assert len(t.rows[0]) == len(t.rows[0].cells) == 2
    assert t.rows[1].text == "\t"
    assert t.column_widths == [2000.0, 3000.0]
    assert repr(t) == "Table(rows=3)" and repr(t.rows[0]) == "TableRow(cells=2)"
    assert repr(t.rows[0].cells[0]) == 'TableCell(text="a")'


@pytest.mark.parametrize("rows, cells, row_texts, table_text", [
    ([[para("a") + para() + para("b")]], ["a\nb"], ["a\nb"], "a\nb"),
    ([[para() + para("a") + para()]], ["a"], ["a"], "a"),
    ([[para()], [para("b")]], ["", "b"], ["", "b"], "b"),
    ([[para("a"), para("b") + para("c")], [para("d")]], ["a", "b\nc", "d"], ["a\tb\nc", "d"], "a\tb\nc\nd"),
    ([[para(), para()], [para()]], ["", "", ""], ["\t", ""], "\t"),
])
def test_cell_row_and_table_texts_join_their_parts(rows, cells, row_texts, table_text):
    doc = open_body(table(rows))
    [t] = doc.tables()
    del doc
    assert [cell.text for row in t.rows for cell in row.cells] == cells
    assert [row.text for row in t.rows] == row_texts
    assert t.text == table_text


def test_nested_tables_and_paragraph_order():
    inner = table([[para("x", para_id="00000003")]])
    body = para("before", para_id="00000001") + table([[para("c", para_id="00000002") + inner]]) + \
        para("after", para_id="00000004")
    doc = open_body(body)
    assert doc.paragraph_ids == ["00000001", "00000002", "00000003", "00000004"]
    outer, nested = doc.tables()
    assert len(doc.tables()) == 2 and doc.structure().body_tables == 2
    cell = outer.rows[0].cells[0]
    assert [p.text for p in cell.paragraphs] == ["c", "x"]
    assert [t.text for t in cell.tables] == ["x"]
    assert nested.text == "x"
    assert doc["00000003"].text == "x" and doc[2].text == "x"


def test_cells_around_a_nested_table_keep_their_own_paragraphs():
    # The nested table in the middle of the first row is read while its outer table's cells are.
    inner = table([[para("i1") + para("i2"), para("i3")]])
    rows = [[para("a1") + para("a2"), para("b") + inner + para("b2"), para("c")], [para(), para("d") + para("e")]]
    doc = open_body(table(rows) + para("after"))
    outer, nested = doc.tables()
    del doc
    cells = [cell for row in outer.rows for cell in row.cells]
    assert [[p.text for p in cell.paragraphs] for cell in cells] == [
        ["a1", "a2"], ["b", "i1", "i2", "i3", "b2"], ["c"], [""], ["d", "e"]]
    assert [[t.text for t in cell.tables] for cell in cells] == [[], ["i1\ni2\ti3"], [], [], []]
    assert [row.text for row in outer.rows] == ["a1\na2\tb\ni1\ni2\ni3\nb2\tc", "\td\ne"]
    assert [[p.text for p in cell.paragraphs] for row in nested.rows for cell in row.cells] == [["i1", "i2"], ["i3"]]
    del outer, nested
    assert [cell.text for cell in cells] == ["a1\na2", "b\ni1\ni2\ni3\nb2", "c", "", "d\ne"]


def test_run_formatting():
    props = ('<w:b/><w:i w:val="0"/><w:strike/><w:u w:val="single"/><w:sz w:val="21"/>'
             '<w:rFonts w:ascii="Arial" w:hAnsi="Times"/><w:color w:val="FF0000"/>'
             '<w:rStyle w:val="Emph"/>')
    doc = open_body(para(run("x", props=props)) + para(run("y", props='<w:rFonts w:hAnsi="Times"/>'
                                                          '<w:color w:val="auto" w:themeColor="accent1"/>')) + para("z"))
    r = doc[0].runs[0]
    assert (r.bold, r.italic, r.strike, r.underline) == (True, False, True, "single")
    assert r.font_size == 10.5 and r.font_family == "Arial" and r.color == "FF0000"
    assert r.style_id == "Emph"
    r2 = doc[1].runs[0]
    assert r2.font_family == "Times" and r2.color is None and r2.font_size is None
    r3 = doc[2].runs[0]
    assert [r3.bold, r3.italic, r3.underline, r3.font_size, r3.style_id] == [None] * 5
    assert repr(r) == 'TextRun("x")'


def test_paragraph_attributes_and_repr():
    doc = open_body(para('x"y') + para("t", para_id="0000000A", style="Heading1", align="center"))
    assert repr(doc[0]) == 'Paragraph(id=None, text="x\\"y")'
    p = doc[1]
    assert (p.id, p.style, p.alignment) == ("0000000A", "Heading1", "center")
    assert repr(p) == 'Paragraph(id="0000000A", text="t")'
    assert (doc[0].style, doc[0].alignment) == (None, None)


def test_repr_quotes_controls_and_combining_marks():
    doc = open_body(para("a\u0301\u00a0'\u00e9\t"))
    assert repr(doc[0]) == "Paragraph(id=None, text=\"a\\u{301}\\u{a0}'\u00e9\\t\")"


SECT = ('<w:sectPr><w:pgSz w:w="11906" w:h="16838" w:orient="landscape"/>'
        '<w:pgMar w:top="1440" w:bottom="720" w:left="1000" w:right="1100"/></w:sectPr>')
TWO_SECTIONS = para("one", sect=SECT) + para("two") + para("three")


def test_sections():
    doc = m.Document.open(docx_with_header(TWO_SECTIONS, para("Head", para_id="00000009")))
    sections = doc.sections()
    assert len(sections) == 2 and doc.structure().sections == 2
    first = sections[0]
    assert (first.page_width, first.page_height, first.orientation) == (11906.0, 16838.0, "landscape")
    assert (first.margin_top, first.margin_bottom, first.margin_left, first.margin_right) == \
        (1440.0, 720.0, 1000.0, 1100.0)
    assert first.text == "one" and sections[1].text == "two\nthree"
    assert sum(len(s.paragraphs) for s in sections) == len(doc)
    assert repr(first).startswith("Section(id=None, paragraphs=1")
    assert repr(doc.structure()) == "Structure(body_paragraphs=3, body_tables=0, sections=2)"


def test_headers_and_footers():
    doc = m.Document.open(docx_with_header(TWO_SECTIONS, para("Head", para_id="00000009")))
    [header] = doc.headers()
    assert (header.rel_id, header.kind, header.text) == ("rId7", "default", "Head")
    assert repr(header) == 'HeaderFooter(rel_id="rId7", kind="default")'
    assert doc.footers() == []
    s = doc.structure()
    assert (s.headers, s.footers, s.footnotes, s.endnotes) == (1, 0, 0, 0)


SDT = f"<w:sdt><w:sdtPr/><w:sdtContent>{para('{inside}')}</w:sdtContent></w:sdt>"


def test_content_control_paragraphs_count():
    doc = open_body(para("{outside}") + SDT)
    assert len(doc) == 2 and doc[1].text == "{inside}"


def test_content_control_variables_are_not_listed():
    assert open_body(para("{outside}") + SDT).template_variables == ["outside"]


D = docx(para("Hello", para_id="00000001"))


@pytest.mark.parametrize("key, error, message", [
    (True, TypeError, "paragraph must be an ID (str) or an index (int), not bool"),
    (False, TypeError, "paragraph must be an ID (str) or an index (int), not bool"),
    (-1, IndexError, "paragraph index -1 out of range for 1 paragraph(s)"),
    (1, IndexError, "paragraph index 1 out of range for 1 paragraph(s)"),
    (2**70, IndexError, f"paragraph index {2**70} out of range for 1 paragraph(s)"),
    (1.0, TypeError, "paragraph must be an ID (str) or an index (int)"),
    (None, TypeError, "paragraph must be an ID (str) or an index (int)"),
    (slice(0, 1), TypeError, "paragraph must be an ID (str) or an index (int)"),
    ("\udc80", KeyError, 'no paragraph with ID "\\u{dc80}"'),  # as replace_text finds no such paragraph
    ("a\ud800", KeyError, 'no paragraph with ID "a\\u{d800}"'),
    ("ABC", KeyError, 'no paragraph with ID "ABC"'),
    ('a"\n', KeyError, 'no paragraph with ID "a\\"\\n"'),
])
def test_lookup_errors(key, error, message):
    doc = m.Document.open(D)
    for lookup in (lambda: doc[key], lambda: doc.paragraph(key), lambda: doc.paragraph(paragraph=key)):
        with pytest.raises(error) as raised:
            lookup()
        assert raised.value.args[0] == message


def test_index_like_object_is_no_index():
    class Index:
        def __index__(self):
            return 0
    with pytest.raises(TypeError):
        m.Document.open(D)[Index()]


def test_lookup_by_id_index_and_int_subclass():
    class Int(int):
        pass
    doc = m.Document.open(D)
    assert doc["00000001"].text == doc[0].text == doc[Int(0)].text == "Hello"


def test_duplicate_ids_read_as_missing():
    doc = open_body(table([[para("a", para_id="00000005")]]) + para("b", para_id="00000005"))
    # The reader marks the second one as repeated, so opening gives it a fresh id.
    assert len(set(doc.paragraph_ids)) == 2


@pytest.mark.parametrize("call", [
    lambda d: d.paragraph(), lambda d: d.paragraph(0, 1), lambda d: d.paragraph(key=0),
    lambda d: d.paragraphs(1), lambda d: d.structure(None),
])
def test_method_argument_binding(call):
    with pytest.raises(TypeError):
        call(m.Document.open(D))


def test_edit_stamp_properties():
    doc = m.Document.open(D)
    for value, stored in [("SYSTEM", "system"), ("Agent", "agent"), ("remote", "remote")]:
        doc.origin = value
        assert doc.origin == stored
    with pytest.raises(ValueError) as raised:
        doc.origin = "Loc al"
    assert str(raised.value) == 'origin must be local, agent, remote, or system, not "loc al"'
    with pytest.raises(TypeError):
        doc.origin = 1
    assert doc.origin == "remote"
    doc.timestamp = "not a date"
    doc.author = "me"
    assert (doc.timestamp, doc.author) == ("not a date", "me")
    for name in ("author", "origin", "timestamp"):
        with pytest.raises(AttributeError, match="^property has no deleter$"):
            delattr(doc, name)
    with pytest.raises(TypeError):
        doc.author = None
    assert doc.author == "me"
    for name in ("text", "warnings", "paragraph_ids", "template_variables"):
        with pytest.raises(AttributeError):
            setattr(doc, name, [])


def test_views_are_snapshots_that_outlive_the_document():
    doc = m.Document.open(docx(table([[para("a")]]) + para("p")))
    paragraph, tables, structure = doc[1], doc.tables(), doc.structure()
    del doc
    assert paragraph.text == "p" and tables[0].rows[0].cells[0].text == "a"
    assert structure.body_paragraphs == 2
    runs_a, runs_b = paragraph.runs, paragraph.runs
    assert runs_a is not runs_b and [r.text for r in runs_a] == [r.text for r in runs_b]


# More paragraphs and cells than the smallest records freed with the interpreter lock released.
MANY = 1100
MANY_BODY = "".join(para(f"p{i}") for i in range(MANY)) + table(
    [[para(f"c{r}.{c}") for c in range(4)] for r in range(MANY // 4 - 1)]
    + [[para("c.0"), para("c.1"), para("c.2"), para("c.3") + table([[para("inner")]])]])
MANY_PARAGRAPHS = MANY + MANY // 4 * 4 + 1  # the body's, the outer cells' and the inner cell's


@pytest.mark.parametrize("keep, read, expected", [
    pytest.param(lambda ps, ts, ss: ps[-1], lambda p: p.text, "inner", id="paragraph"),
    pytest.param(lambda ps, ts, ss: ps[MANY - 1], repr, 'Paragraph(id=None, text="p1099")', id="paragraph repr"),
    pytest.param(lambda ps, ts, ss: ts[0].rows[-1], lambda r: (r.text, len(r)), ("c.0\tc.1\tc.2\tc.3\ninner", 4),
                 id="row"),
    pytest.param(lambda ps, ts, ss: ts[0].rows[-1].cells[-1], lambda c: [t.rows[0].cells[0].text for t in c.tables],
                 ["inner"], id="cell"),
    pytest.param(lambda ps, ts, ss: ts[1], lambda t: [p.text for p in t.rows[0].cells[0].paragraphs], ["inner"],
                 id="nested table"),
    pytest.param(lambda ps, ts, ss: ss[0], lambda s: (len(s.paragraphs), s.paragraphs[-1].text, s.text[-9:]),
                 (MANY_PARAGRAPHS, "inner", "c.3\ninner"), id="section"),
    pytest.param(lambda ps, ts, ss: ps[::7], lambda kept: (len(kept), kept[1].text, kept[-1].text),
                 (len(range(0, MANY_PARAGRAPHS, 7)), "p7", "c.2"), id="every seventh paragraph"),
    pytest.param(lambda ps, ts, ss: None, lambda _: None, None, id="nothing"),
])
def test_large_views_outlive_their_lists_and_document_on_threads(keep, read, expected):
    data = docx(MANY_BODY)

    def work(results):
        for _ in range(3):
            doc = m.Document.open(data)
            paragraphs, tables, sections = doc.paragraphs(), doc.tables(), doc.sections()
            kept = keep(paragraphs, tables, sections)
            del doc, paragraphs, tables, sections
            results.append(read(kept))

    results = [[] for _ in range(4)]
    threads = [threading.Thread(target=work, args=(out,)) for out in results]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results == [[expected] * 3] * 4


def test_view_reference_counts_return():
    doc = m.Document.open(docx(table([[para("a")]]) + para("p")))
    types = [m.Paragraph, m.TextRun, m.Table, m.TableRow, m.TableCell, m.Structure]
    before = [sys.getrefcount(t) for t in types]
    for _ in range(10000):
        t = doc.tables()[0]
        t.rows[0].cells[0].paragraphs[0].runs
        doc.structure()
    del t
    assert [sys.getrefcount(t) for t in types] == before


def test_many_paragraphs_sharing_one_id_open_with_distinct_ids():
    body = para("x", para_id="00000001") * 100000
    doc = open_body(body)
    ids = doc.paragraph_ids
    assert len(ids) == len(set(ids)) == 100000
    assert ids[0] == "00000001"


def test_deep_nesting_does_not_overflow():
    body = para("x")
    for _ in range(60):
        body = table([[body]])
    doc = open_body(body)
    assert len(doc.tables()) == 60 and doc.text == "x"
