"""replace_text changes only the aimed paragraph's text, or refuses what its save could not carry.

Each construct stands in the aimed paragraph at body level, in a table cell and in a block
content control. A refusal leaves the document as it was; an accepted edit saves a main part
that an XML parser finds equal to the opened one, element by element and attribute by attribute,
except for the aimed paragraph's text.
"""
import io
import pathlib
import zipfile

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para, run, table

etree = pytest.importorskip("lxml.etree")

PID = "1A2B3C4D"
W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
W14 = "http://schemas.microsoft.com/office/word/2010/wordml"
XMLNS_V = 'xmlns:v="urn:schemas-microsoft-com:vml"'
XMLNS_O = 'xmlns:o="urn:schemas-microsoft-com:office:office"'
XMLNS_MC = 'xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"'
XMLNS_W15 = 'xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml"'
NOT_PLAIN = f'paragraph "{PID}" is not a plain single-run paragraph'
DATA_BOUND = f'paragraph "{PID}" is inside a data-bound content control'
# Marks word processors keep for their layout and proofing: an edit may carry or drop them.
CACHES = {f"{{{W}}}proofErr", f"{{{W}}}lastRenderedPageBreak"}
TEXT_RUN_CHILDREN = {f"{{{W}}}rPr", f"{{{W}}}t"} | CACHES


def aimed(*content, ppr=""):
    """The aimed paragraph, with its content given as markup."""
    return f'<w:p w14:paraId="{PID}">{ppr}{"".join(content)}</w:p>'


def field(*items):
    return "".join(run(item) for item in items)


def textbox(inner):
    return run(f'<w:pict><v:shape {XMLNS_V} style="width:90pt;height:40pt"><v:textbox><w:txbxContent>'
               f'{inner}</w:txbxContent></v:textbox></v:shape></w:pict>')


def bound_control(content, binding="w:dataBinding", declare=""):
    return (f'<w:sdt><w:sdtPr {declare}><w:alias w:val="Company"/>'
            f'<{binding} w:xpath="/ns0:Properties[1]/ns0:Company[1]" w:storeItemID="{{6668398D-A668-4E3E-A5EB-62B293D839F1}}"/>'
            f'</w:sdtPr><w:sdtContent>{content}</w:sdtContent></w:sdt>')


REFUSED_PARAGRAPHS = {
    "vml text box": aimed(textbox(para("boxed"))),
    "embedded object": aimed(run(f'<w:object {XMLNS_V} {XMLNS_O} w:dxaOrig="1440" w:dyaOrig="720">'
                                 '<v:shape id="s1" style="width:72pt;height:36pt"/>'
                                 '<o:OLEObject Type="Embed" ProgID="Package" ShapeID="s1" DrawAspect="Icon"/>'
                                 '</w:object>')),
    "comment range": aimed('<w:commentRangeStart w:id="0"/>', run("noted"), '<w:commentRangeEnd w:id="0"/>',
                           run('<w:commentReference w:id="0"/>')),
    "comment range alone": aimed(run("noted"), '<w:commentRangeEnd w:id="0"/>'),
    "permission range": aimed('<w:permStart w:id="1" w:edGrp="everyone"/>', run("open"), '<w:permEnd w:id="1"/>'),
    "smart tag": aimed('<w:smartTag w:uri="urn:places" w:element="City">', run("Oslo"), "</w:smartTag>"),
    "custom xml wrapper": aimed('<w:customXml w:uri="urn:x" w:element="name">', run("Ada"), "</w:customXml>"),
    "ruby": aimed(run('<w:ruby><w:rubyPr><w:rubyAlign w:val="center"/></w:rubyPr>'
                      '<w:rt><w:r><w:t>kan</w:t></w:r></w:rt><w:rubyBase><w:r><w:t>K</w:t></w:r></w:rubyBase></w:ruby>')),
    "positional tab": aimed(run('<w:ptab w:relativeTo="margin" w:alignment="right" w:leader="none"/>', "a")),
    "subdocument": aimed('<w:subDoc r:id="rId9"/>'),
    "alternate content": aimed(f'<mc:AlternateContent {XMLNS_MC}><mc:Choice Requires="w14">{run("new")}</mc:Choice>'
                               f'<mc:Fallback>{run("old")}</mc:Fallback></mc:AlternateContent>'),
    "extension element": aimed(run("a"), f'<w15:collapsed {XMLNS_W15}/>'),
    "extension element in the run": aimed(run(f'<w15:mark {XMLNS_W15}/>', "a")),
    "field end mark": aimed(run('<w:fldChar w:fldCharType="end"/>'), ppr='<w:pPr><w:pStyle w:val="TOC1"/></w:pPr>'),
    "field end mark with its language": aimed(
        '<w:r><w:rPr><w:lang w:val="fr-FR"/></w:rPr><w:fldChar w:fldCharType="end"/></w:r>'),
    "whole field": aimed(field('<w:fldChar w:fldCharType="begin"/>', '<w:instrText> PAGE </w:instrText>',
                               '<w:fldChar w:fldCharType="separate"/>', "1", '<w:fldChar w:fldCharType="end"/>')),
    "simple field": aimed('<w:fldSimple w:instr=" NUMPAGES ">', run("3"), "</w:fldSimple>"),
    "tracked insertion": aimed('<w:ins w:id="5" w:author="A" w:date="2024-01-01T00:00:00Z">', run("new"), "</w:ins>"),
}

# Plain paragraphs: the edit rewrites the text and keeps everything else.
PLAIN_PARAGRAPHS = {
    "one run": aimed(run("old")),
    "one formatted run": aimed(run("old", props="<w:b/>"), ppr='<w:pPr><w:jc w:val="center"/></w:pPr>'),
    "proofing and layout marks": aimed('<w:proofErr w:type="spellStart"/>', run("<w:lastRenderedPageBreak/>", "teh"),
                                       '<w:proofErr w:type="spellEnd"/>'),
    "empty": aimed(ppr='<w:pPr><w:pStyle w:val="Heading1"/></w:pPr>'),
}

# Where the aimed paragraph stands; other paragraphs around it must come through untouched.
PLACES = {
    "body": lambda p: para("before") + p + para(run("after", props="<w:i/>")),
    "table cell": lambda p: table([[para("left"), p], [para("a"), para("b")]]),
    "content control": lambda p: f'<w:sdt><w:sdtPr><w:alias w:val="Box"/></w:sdtPr><w:sdtContent>{p}</w:sdtContent></w:sdt>',
}

BOUND_PLACES = {
    "bound control": lambda p: bound_control(p),
    "bound control of a later version": lambda p: bound_control(p, "w15:dataBinding", XMLNS_W15),
    "bound control around a cell": lambda p: (
        '<w:tbl><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid><w:tr>'
        f'{bound_control("<w:tc>" + p + "</w:tc>")}</w:tr></w:tbl>'),
    "bound control around the table": lambda p: bound_control(table([[p]])),
    "bound control in a cell": lambda p: table([[bound_control(p)]]),
}


def main_part(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return archive.read("word/document.xml")


def paragraph_text(element):
    return "".join(t.text or "" for t in element.iter(f"{{{W}}}t"))


def assert_same_element(before, after, path):
    assert after.tag == before.tag, path
    assert dict(after.attrib) == dict(before.attrib), path
    assert (after.text, after.tail) == (before.text, before.tail), path
    assert len(after) == len(before), path
    for index, (old, new) in enumerate(zip(before, after)):
        assert_same_element(old, new, f"{path}/{index}:{etree.QName(old).localname}")


def without_revision_ids(attributes):
    return {key: value for key, value in attributes.items() if not etree.QName(key).localname.startswith("rsid")}


def assert_same_run(before, after):
    """The edited run keeps its properties; its text children carry the new text."""
    assert after.tag == before.tag == f"{{{W}}}r"
    assert without_revision_ids(after.attrib) == without_revision_ids(before.attrib)
    old_props, new_props = before.find(f"{{{W}}}rPr"), after.find(f"{{{W}}}rPr")
    assert (old_props is None) == (new_props is None)
    if old_props is not None:
        assert_same_element(old_props, new_props, "rPr")
    assert {child.tag for child in after} <= TEXT_RUN_CHILDREN


def assert_only_text_changed(before, after, text):
    """`after` is `before` with the aimed paragraph's text replaced by `text`."""
    old_root, new_root = etree.fromstring(before), etree.fromstring(after)
    assert new_root.nsmap == old_root.nsmap
    [old_p] = old_root.iterfind(f".//{{{W}}}p[@{{{W14}}}paraId='{PID}']")
    [new_p] = new_root.iterfind(f".//{{{W}}}p[@{{{W14}}}paraId='{PID}']")
    assert paragraph_text(new_p) == text
    # The runs are judged on their own; the rest of the part, the aimed w:p and its w:pPr
    # included, must be equal.
    runs = []
    for paragraph in (old_p, new_p):
        etree.strip_elements(paragraph, *CACHES, with_tail=False)
        runs.append([child for child in paragraph if child.tag != f"{{{W}}}pPr"])
        for child in runs[-1]:
            paragraph.remove(child)
    assert_same_element(old_root, new_root, "")
    old_runs, new_runs = runs
    if not old_runs:
        [added] = new_runs  # the text needs one run
        assert added.tag == f"{{{W}}}r" and {child.tag for child in added} <= TEXT_RUN_CHILDREN
    else:
        [old_run], [new_run] = old_runs, new_runs
        assert_same_run(old_run, new_run)


def assert_refused(body, message):
    data = docx(body)
    doc = m.Document.open(data)
    before = doc.paragraph(PID).text
    with pytest.raises(m.UnsupportedEditError) as raised:
        doc.replace_text(PID, "x")
    assert raised.value.args[0] == message
    assert doc.paragraph(PID).text == before
    assert main_part(doc.save()) == main_part(data)


@pytest.mark.parametrize("place", PLACES)
@pytest.mark.parametrize("construct", REFUSED_PARAGRAPHS)
def test_paragraphs_the_save_cannot_carry_are_refused(construct, place):
    assert_refused(PLACES[place](REFUSED_PARAGRAPHS[construct]), NOT_PLAIN)


@pytest.mark.parametrize("place", BOUND_PLACES)
def test_paragraphs_in_data_bound_controls_are_refused(place):
    assert_refused(BOUND_PLACES[place](PLAIN_PARAGRAPHS["one run"]), DATA_BOUND)


@pytest.mark.parametrize("place", PLACES)
@pytest.mark.parametrize("construct", PLAIN_PARAGRAPHS)
def test_plain_paragraphs_change_only_their_text(construct, place):
    data = docx(PLACES[place](PLAIN_PARAGRAPHS[construct]))
    doc = m.Document.open(data)
    doc.replace_text(PID, "new text")
    doc.replace_text(PID, "newer text")
    assert_only_text_changed(main_part(data), main_part(doc.save()), "newer text")


ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = next((p for p in (ROOT.parent / "shared" / "corpus", ROOT.parent.parent / "shared" / "corpus")
               if p.is_dir()), None)
# Markup of real files that an edit of its paragraph used to drop or break.
UNCARRIED = ("fldChar", "instrText", "fldSimple", "pict", "object")


def uncarried_paragraph_ids(data):
    """Body paragraphs whose markup holds a field mark, a VML shape or an embedded object."""
    try:
        root = etree.fromstring(main_part(data))
    except (KeyError, zipfile.BadZipFile, etree.XMLSyntaxError):
        return []
    return [p.get(f"{{{W14}}}paraId") for p in root.iter(f"{{{W}}}p")
            if any(p.find(f".//{{{W}}}{name}") is not None for name in UNCARRIED)]


@pytest.mark.skipif(CORPUS is None, reason="shared corpus folder is absent")
def test_real_paragraphs_with_fields_and_shapes_are_refused():
    refused = 0
    for path in sorted(CORPUS.rglob("*.docx")):
        data = path.read_bytes()
        candidates = uncarried_paragraph_ids(data)
        if not candidates:
            continue
        doc = m.Document.open(data)
        ids = doc.paragraph_ids
        for para_id in candidates:
            if para_id is None or ids.count(para_id) != 1:
                continue  # not a body paragraph an id reaches
            with pytest.raises(m.UnsupportedEditError, match="is not a plain single-run paragraph"):
                doc.replace_text(para_id, "x")
            refused += 1
        assert main_part(doc.save()) == main_part(data), path.name
    assert refused >= 30
