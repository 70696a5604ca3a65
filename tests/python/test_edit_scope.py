"""An edit changes the text of the paragraph it aims at and nothing else: the run keeps its
properties and start tag byte for byte, on crafted runs and on every file of the shared corpus."""
import io
import pathlib
import zipfile

import pytest

import _quillorchard_docx as m
from docx_fixtures import REL, docx, para, run, table

etree = pytest.importorskip("lxml.etree")
from only_text_changed import aimed_paragraph, assert_only_text_changed, paragraphs_with_id  # noqa: E402

PID = "1A2B3C4D"
NEW = " Neuer Text & <mehr> "

THEME_FONTS = ('<w:rFonts w:asciiTheme="minorHAnsi" w:hAnsiTheme="minorHAnsi" w:eastAsiaTheme="minorEastAsia" '
               'w:cstheme="minorBidi"/>')
TEXT_OUTLINE = ('<w14:textOutline w14:w="9525" w14:cap="flat" w14:cmpd="sng" w14:algn="ctr"><w14:solidFill>'
                '<w14:srgbClr w14:val="FF0000"/></w14:solidFill><w14:prstDash w14:val="solid"/><w14:round/>'
                '</w14:textOutline>')
PROPERTIES = {
    "border": '<w:bdr w:val="single" w:sz="4" w:space="0" w:color="auto"/>',
    "east asian layout": '<w:eastAsianLayout w:id="1" w:combine="1" w:combineBrackets="round"/>',
    "fit text": '<w:fitText w:val="1440" w:id="5"/>',
    "no proofing": "<w:noProof/>",
    "math": "<w:oMath/>",
    "special vanish": "<w:specVanish/>",
    "baseline": '<w:vertAlign w:val="baseline"/>',
    "web hidden": "<w:webHidden/>",
    "theme fonts": THEME_FONTS,
    "text outline": TEXT_OUTLINE,
}
# Every property a run may hold, in their order, with the extension after them.
EVERY_PROPERTY = (
    '<w:rStyle w:val="Strong"/>' + THEME_FONTS + "<w:b/><w:bCs/><w:i/><w:iCs/><w:caps/><w:strike/>"
    "<w:outline/><w:shadow/><w:emboss/><w:noProof/><w:snapToGrid/><w:webHidden/>"
    '<w:color w:val="1F3864" w:themeColor="accent1" w:themeShade="80"/><w:spacing w:val="20"/><w:w w:val="90"/>'
    '<w:kern w:val="28"/><w:position w:val="2"/><w:sz w:val="28"/><w:szCs w:val="28"/>'
    '<w:highlight w:val="yellow"/><w:u w:val="double" w:color="FF0000"/><w:effect w:val="none"/>'
    + PROPERTIES["border"] + '<w:shd w:val="clear" w:color="auto" w:fill="D9E2F3"/>' + PROPERTIES["fit text"] +
    '<w:vertAlign w:val="baseline"/><w:rtl w:val="0"/><w:cs w:val="0"/><w:em w:val="dot"/>'
    '<w:lang w:val="de-DE" w:eastAsia="ja-JP" w:bidi="ar-SA"/>' + PROPERTIES["east asian layout"] +
    "<w:specVanish/><w:oMath/>" + TEXT_OUTLINE
)
RUNS = {name: run("Hallo", props=props) for name, props in PROPERTIES.items()}
RUNS["every property"] = run("Hallo", props=EVERY_PROPERTY)
# Revision ids, a split text, a layout cache and proofing marks stay with the run as they were.
RUNS["kept markup around the text"] = (
    '<w:proofErr w:type="spellStart"/><w:r w:rsidR="00A1B2C3" w:rsidRPr="00D4E5F6"><w:rPr><w:b/></w:rPr>'
    '<w:lastRenderedPageBreak/><w:t>Hal</w:t><w:t xml:space="preserve">lo </w:t></w:r><w:proofErr w:type="spellEnd"/>'
)
RUNS["run of no content"] = '<w:r w:rsidR="00A1B2C3"/>'
RUNS["no run"] = ""

THEME = (
    '<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Office"><a:themeElements>'
    '<a:fontScheme name="Office"><a:majorFont><a:latin typeface="Calibri Light"/><a:ea typeface=""/>'
    '<a:cs typeface=""/></a:majorFont><a:minorFont><a:latin typeface="Calibri"/><a:ea typeface="MS Mincho"/>'
    '<a:cs typeface="Arial"/></a:minorFont></a:fontScheme></a:themeElements></a:theme>'
)
THEME_PARTS = {
    "word/_rels/document.xml.rels":
        '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="rId1" Type="{REL}/theme" Target="theme/theme1.xml"/></Relationships>',
    "word/theme/theme1.xml": THEME,
}
CONTAINERS = {
    "body": lambda p: para("before") + p + para("after"),
    "table cell": lambda p: table([[p, para("right")]]),
    "content control": lambda p: f'<w:sdt><w:sdtPr><w:id w:val="7"/></w:sdtPr><w:sdtContent>{p}</w:sdtContent></w:sdt>',
}


def main_part(data):
    return zipfile.ZipFile(io.BytesIO(data)).read("word/document.xml")


@pytest.mark.parametrize("text", [NEW, ""])
@pytest.mark.parametrize("container", CONTAINERS)
@pytest.mark.parametrize("case", RUNS)
def test_an_edited_run_keeps_its_markup(case, container, text):
    body = CONTAINERS[container](f'<w:p w14:paraId="{PID}" w:rsidR="00112233"><w:pPr><w:jc w:val="center"/></w:pPr>'
                                 f"{RUNS[case]}</w:p>")
    opened = docx(body + "<w:sectPr/>", THEME_PARTS)
    doc = m.Document.open(opened)
    doc.replace_text(PID, text)
    saved = doc.save()
    assert_only_text_changed(main_part(opened), main_part(saved), PID, text)
    assert m.Document.open(saved).paragraph(PID).text == text


ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = ROOT.parent / "shared" / "corpus"
CORPUS_FILES = sorted(CORPUS.rglob("*.docx")) if CORPUS.is_dir() else []


def main_part_name(data):
    """The target of the package's officeDocument relationship."""
    package = zipfile.ZipFile(io.BytesIO(data))
    for relationship in etree.fromstring(package.read("_rels/.rels")):
        if relationship.get("Type", "").endswith("/officeDocument"):
            return relationship.get("Target").lstrip("/")
    raise AssertionError("no main part")


def edit_first_accepted(data, candidates):
    """The first of `candidates` that replace_text accepts, edited, and the save; None when the
    engine refuses them all as not plain."""
    doc = m.Document.open(data)
    for para_id in candidates:
        try:
            doc.replace_text(para_id, NEW)
        except m.UnsupportedEditError:
            continue
        return para_id, doc.save()
    return None


@pytest.mark.skipif(not CORPUS_FILES, reason="no shared corpus")
def test_corpus_edits_change_only_their_paragraph():
    docx_reader = pytest.importorskip("docx")
    edits, faults = 0, []
    for path in CORPUS_FILES:
        data = path.read_bytes()
        try:
            doc = m.Document.open(data)
        except m.ParseError:
            continue  # the corpus test of opening judges these
        name = main_part_name(data)
        opened = zipfile.ZipFile(io.BytesIO(data)).read(name)
        root = etree.fromstring(opened)
        # Only an id that one w:p of the part carries tells which element the edit aimed at.
        ids = [i for i in doc.paragraph_ids if i is not None and len(paragraphs_with_id(root, i)) == 1]
        edited = set()
        for candidates in (ids, ids[len(ids) // 2:], ids[::-1]):  # the first, a middle, the last
            found = edit_first_accepted(data, [i for i in candidates if i not in edited])
            if found is None:
                continue
            para_id, saved = found
            edited.add(para_id)
            with zipfile.ZipFile(io.BytesIO(saved)) as package:
                written = package.read(name)
            try:
                assert_only_text_changed(opened, written, para_id, NEW)
            except AssertionError as fault:
                faults.append(f"{path.relative_to(CORPUS)} paragraph {para_id}: {fault}")
            docx_reader.Document(io.BytesIO(saved))
            edits += 1
    assert not faults, "\n".join(faults)
    assert edits > 0
