"""save(update_modified_date=..., modified_by=...): the core properties part, however it binds its
namespaces and whatever its encoding, is stamped well-formed, or the save raises ParseError."""
import datetime
import io
import zipfile

import pytest

import _quillorchard_docx as m
from docx_fixtures import document_xml, package, para

lxml_etree = pytest.importorskip("lxml.etree")
docx = pytest.importorskip("docx")

CP = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"
TERMS = "http://purl.org/dc/terms/"
XSI = "http://www.w3.org/2001/XMLSchema-instance"
DC = "http://purl.org/dc/elements/1.1/"
NOW = "2024-05-06T07:08:09.123Z"
PARA_ID = "1A2B3C4D"
OFFICE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
CONTENT_TYPES = (
    '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/>'
    '<Override PartName="/word/document.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
    '<Override PartName="/docProps/core.xml" '
    'ContentType="application/vnd.openxmlformats-package.core-properties+xml"/></Types>'
)
PACKAGE_RELS = (
    '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    f'<Relationship Id="rId1" Type="{OFFICE}/officeDocument" Target="word/document.xml"/>'
    f'<Relationship Id="rId2" Type="{CP.replace("/metadata/core-properties", "/relationships/metadata/core-properties")}"'
    ' Target="docProps/core.xml"/></Relationships>'
)


def core(children, declarations=f'xmlns:cp="{CP}" xmlns:dc="{DC}" xmlns:dcterms="{TERMS}" xmlns:xsi="{XSI}"',
         root="cp:coreProperties", declaration='<?xml version="1.0" encoding="UTF-8"?>'):
    return f"{declaration}<{root} {declarations}>{children}</{root}>"


def opened(core_bytes):
    return m.Document.open(package({
        "[Content_Types].xml": CONTENT_TYPES, "_rels/.rels": PACKAGE_RELS,
        "word/document.xml": document_xml(para("x", para_id=PARA_ID)), "docProps/core.xml": core_bytes}))


def saved_core(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return archive.read("docProps/core.xml")


LATIN1 = '<?xml version="1.0" encoding="ISO-8859-1"?>'
STAMPED = [
    ("xsi declared on the modified element itself",
     core(f'<dcterms:modified xmlns:xsi="{XSI}" xsi:type="dcterms:W3CDTF">2020-01-01T00:00:00Z</dcterms:modified>',
          f'xmlns:cp="{CP}" xmlns:dcterms="{TERMS}"'), "José"),
    ("no modified element and nothing declares xsi",
     core("<dc:title>T</dc:title>", f'xmlns:cp="{CP}" xmlns:dc="{DC}" xmlns:dcterms="{TERMS}"'), "José"),
    ("the terms namespace under another prefix",
     core("<dct:modified>2020-01-01T00:00:00Z</dct:modified>", f'xmlns:cp="{CP}" xmlns:dct="{TERMS}"'), "José"),
    ("the terms namespace not declared", core("<dc:title>T</dc:title>", f'xmlns:cp="{CP}" xmlns:dc="{DC}"'), "José"),
    ("the core-properties namespace as the default",
     core("<lastModifiedBy>old</lastModifiedBy>", f'xmlns="{CP}"', root="coreProperties"), "José"),
    ("the core-properties namespace under another prefix",
     core("<c:lastModifiedBy>old</c:lastModifiedBy>", f'xmlns:c="{CP}"', root="c:coreProperties"), "José"),
    ("ISO-8859-1", core("<dc:title>Café</dc:title>", declaration=LATIN1).encode("latin-1"), "José"),
    ("ISO-8859-1 and a character it cannot hold",
     core("<dc:title>Café</dc:title>", declaration=LATIN1).encode("latin-1"), "José 中 😀"),
    ("UTF-16 little-endian", b"\xff\xfe" + core("<dc:title>Café</dc:title>").replace("UTF-8", "UTF-16")
     .encode("utf-16-le"), "José 中 😀"),
    ("UTF-16 big-endian", b"\xfe\xff" + core("<dc:title>Café</dc:title>").replace("UTF-8", "UTF-16")
     .encode("utf-16-be"), "José"),
    ("UTF-8 after a byte-order mark", b"\xef\xbb\xbf" + core("<dc:title>Café</dc:title>").encode(), "José"),
    ("attributes of the stamped elements",
     core('<cp:lastModifiedBy xml:space="preserve" o:x="1" xmlns:o="urn:o">old</cp:lastModifiedBy >'
          f'<dcterms:modified xsi:type="dcterms:W3CDTF" o:y="2" xmlns:o="urn:o">2020</dcterms:modified\n>'),
     "  José  "),
    ("a type naming another type, self-closing elements",
     core('<dcterms:modified xsi:type="dc:Other" a="1"/><cp:lastModifiedBy xml:space="preserve"/>'), "José"),
    ("an xsi prefix the modified element rebinds",
     core('<dcterms:modified xmlns:xsi="urn:other" xsi:a="1">2020</dcterms:modified>'), "José"),
    ("a carriage return in the author", core("<cp:lastModifiedBy>old</cp:lastModifiedBy>"), "a\r\nb\rc\n"),
    ("markup characters and tabs in the author", core(""), "<a & \"b\" 'c'>\t]]>"),
]

STAMPED_NAMES = {f"{{{TERMS}}}modified", f"{{{CP}}}lastModifiedBy"}


def resolved(element, qname):
    """The {namespace}local form of a QName written in `element`'s scope."""
    prefix, _, local = qname.rpartition(":")
    return f"{{{element.nsmap[prefix or None]}}}{local}"


def encoding_of(part):
    return lxml_etree.fromstring(part).getroottree().docinfo.encoding


@pytest.mark.parametrize("edited", [False, True], ids=["unedited", "edited"])
@pytest.mark.parametrize("core_part, author", [c[1:] for c in STAMPED], ids=[c[0] for c in STAMPED])
def test_the_core_properties_are_stamped_well_formed(core_part, author, edited):
    source = core_part if isinstance(core_part, bytes) else core_part.encode()
    doc = opened(source)
    if edited:
        doc.replace_text(PARA_ID, "y")
    saved = doc.save(now=NOW, update_modified_date=True, modified_by=author)
    root = lxml_etree.fromstring(saved_core(saved))
    modified = root.findall(f"{{{TERMS}}}modified")
    assert [e.text for e in modified] == [NOW]
    assert resolved(modified[0], modified[0].get(f"{{{XSI}}}type")) == f"{{{TERMS}}}W3CDTF"
    assert [e.text for e in root.findall(f"{{{CP}}}lastModifiedBy")] == [author]
    before = lxml_etree.fromstring(source)
    # A stamped element that was there keeps its attributes (the type aside); the rest is as it was.
    for element in before:
        if element.tag in STAMPED_NAMES:
            after = root.find(element.tag)
            # In scope as before, and at most a binding of the schema-instance namespace for its type.
            assert element.nsmap.items() <= after.nsmap.items()
            assert {v for k, v in after.nsmap.items() if k not in element.nsmap} <= {XSI}
            assert {k: v for k, v in after.attrib.items() if k != f"{{{XSI}}}type"} == \
                {k: v for k, v in element.attrib.items() if k != f"{{{XSI}}}type"}
    assert [lxml_etree.tostring(e) for e in root if e.tag not in STAMPED_NAMES] == \
        [lxml_etree.tostring(e) for e in before if e.tag not in STAMPED_NAMES]
    assert encoding_of(saved_core(saved)) == encoding_of(source)
    properties = docx.Document(io.BytesIO(saved)).core_properties
    assert properties.last_modified_by == author
    assert properties.modified == datetime.datetime(2024, 5, 6, 7, 8, 9, tzinfo=datetime.timezone.utc)


def test_latin1_text_is_written_as_latin1_bytes():
    source = core("<dc:title>Café</dc:title>", declaration=LATIN1).encode("latin-1")
    written = saved_core(opened(source).save(now=NOW, modified_by="José 中"))
    assert written.startswith(source[:source.index(b"</cp:coreProperties>")])
    assert b"<cp:lastModifiedBy>Jos\xe9 &#x4E2D;</cp:lastModifiedBy>" in written


REFUSED = [
    ("an encoding the save cannot write", core("", declaration='<?xml version="1.0" encoding="windows-1252"?>'),
     'at byte 30: encoding "windows-1252" is not supported'),
    ("bytes the declared encoding does not allow", core("<dc:title>Caf\xe9</dc:title>").encode("latin-1"),
     "invalid UTF-8 sequence"),
    ("a prefix nothing declares", core("<dc:title>T</dc:title>", f'xmlns:cp="{CP}"'), 'prefix "dc" is not declared'),
    ("another root", core("", f'xmlns:x="{CP}x"', root="x:coreProperties"),
     "at byte 38: the root element is not coreProperties in the core-properties namespace"),
]


@pytest.mark.parametrize("core_part, message", [c[1:] for c in REFUSED], ids=[c[0] for c in REFUSED])
def test_a_part_that_cannot_be_stamped_fails_the_save(core_part, message):
    source = core_part if isinstance(core_part, bytes) else core_part.encode()
    doc = opened(source)
    for options in ({"update_modified_date": True}, {"modified_by": "A"}):
        with pytest.raises(m.ParseError) as raised:
            doc.save(now=NOW, **options)
        assert str(raised.value).startswith("malformed XML in docProps/core.xml at byte ")
        assert str(raised.value).endswith(message)
    # Without the options, the part is carried as it was.
    assert saved_core(doc.save(now=NOW, modified_by="")) == source


UNWRITABLE = [("a\x0bb", "U+000B"), ("\x01", "U+0001"), ("\x00", "U+0000"), ("x\x0c\x1f", "U+000C"),
              ("\ufffe", "U+FFFE"), ("a\uffff", "U+FFFF"), ("\ud800", "U+D800"), ("x\udfff", "U+DFFF")]


@pytest.mark.parametrize("author, named", UNWRITABLE, ids=[c[1] for c in UNWRITABLE])
def test_an_author_xml_cannot_carry_is_refused_before_anything_is_written(tmp_path, author, named):
    message = f"argument 'modified_by' may not contain {named}, which XML cannot carry"
    with_part = opened(core("<cp:lastModifiedBy>old</cp:lastModifiedBy>").encode())
    without_part = m.Document.open(package({"word/document.xml": document_xml(para("x"))}))
    kept, missing = tmp_path / "kept.docx", tmp_path / "missing.docx"
    kept.write_bytes(b"old")
    for doc in (with_part, without_part):
        for update in (False, True):
            with pytest.raises(ValueError) as raised:
                doc.save(now=NOW, update_modified_date=update, modified_by=author)
            assert str(raised.value) == "save() " + message
            for target in (kept, missing):
                with pytest.raises(ValueError) as raised:
                    doc.save_path(target, now=NOW, update_modified_date=update, modified_by=author)
                assert str(raised.value) == "save_path() " + message
    assert kept.read_bytes() == b"old" and sorted(p.name for p in tmp_path.iterdir()) == ["kept.docx"]


OLD_AUTHOR = "<cp:lastModifiedBy>old</cp:lastModifiedBy>"
OLD_MODIFIED = '<dcterms:modified xsi:type="dcterms:W3CDTF">2020-01-01T00:00:00Z</dcterms:modified>'
# Parts the XML reader refuses, as it refuses them in any part the open reads.
UNREADABLE = [
    ("an undefined entity in the stamped author", core("<cp:lastModifiedBy>&foo;</cp:lastModifiedBy>")),
    ("an undefined entity elsewhere", core(f"{OLD_AUTHOR}<dc:title>a &foo; b</dc:title>")),
    ("an undefined entity in an attribute", core('<dc:title a="&foo;">T</dc:title>')),
    ("a duplicated attribute", core(f'{OLD_MODIFIED}<dc:title a="1" a="2">T</dc:title>')),
    ("a reference to U+0001", core("<dc:title>&#1;</dc:title>")),
    ("a reference to U+0000", core("<dc:title>&#0;</dc:title>")),
    ("a raw U+0001", core("<dc:title>\x01</dc:title>")),
    ("text after the root", core(OLD_AUTHOR) + "x"),
    ("an element after the root", core("") + "<x/>"),
    ("a document type declaration", '<?xml version="1.0"?><!DOCTYPE cp:coreProperties []>' + core("", declaration="")),
    ("a mismatched end tag", core("<dc:title>T</dc:creator>")),
    ("an unknown XML version", core("", declaration='<?xml version="9.9"?>')),
    ("a '<' in an attribute of another element", core('<dc:title xml:lang="a<b">T</dc:title>')),
    ("a '<' in an attribute of a stamped element", core("<cp:lastModifiedBy a='<'>old</cp:lastModifiedBy>")),
]
# Parts the reader takes, repairing a stray "&" and letting some malformed markup through, as it
# does in every part: each is stamped, and all but the stamped elements is kept byte for byte.
READABLE = [
    ("a stray ampersand", core(f"{OLD_AUTHOR}<dc:title>A & B</dc:title>{OLD_MODIFIED}")),
    ("a stray ampersand in the stamped author", core("<cp:lastModifiedBy>A & B</cp:lastModifiedBy>" + OLD_MODIFIED)),
    ("']]>' in text", core(f"{OLD_MODIFIED}<dc:title>a ]]> b</dc:title>{OLD_AUTHOR}")),
    ("'--' in a comment", core(f"<!-- a -- b -->{OLD_AUTHOR}{OLD_MODIFIED}")),
    ("an odd standalone in the declaration",
     core(OLD_AUTHOR + OLD_MODIFIED, declaration='<?xml version="1.0" standalone="maybe"?>')),
    ("a '>' in an attribute", core(f'{OLD_AUTHOR}<dc:title a=">">T</dc:title>{OLD_MODIFIED}')),
]


def as_bytes(part):
    return part if isinstance(part, bytes) else part.encode()


def reader_refusal(part):
    """What the open says of these UTF-8 bytes as the comments part, named as the core properties
    part."""
    with pytest.raises(m.ParseError) as raised:
        m.Document.open(package({"[Content_Types].xml": CONTENT_TYPES, "_rels/.rels": PACKAGE_RELS,
                                 "word/document.xml": document_xml(para("x")), "word/comments.xml": part}))
    return str(raised.value).replace("word/comments.xml", "docProps/core.xml")


# The same refusal whatever the part's encoding (a refusal with no byte offset, so it reads the
# same in both).
UNREADABLE.append(("an undefined entity in ISO-8859-1",
                   core("<dc:title>Caf\xe9 &foo;</dc:title>", declaration=LATIN1).encode("latin-1")))


@pytest.mark.parametrize("part", [c[1] for c in UNREADABLE], ids=[c[0] for c in UNREADABLE])
def test_an_update_refuses_a_part_the_reader_refuses(tmp_path, part):
    source = as_bytes(part)
    message = reader_refusal(source.decode("latin-1").encode() if source.startswith(LATIN1.encode()) else source)
    doc = opened(source)
    target = tmp_path / "out.docx"
    target.write_bytes(b"old")
    for options in ({"update_modified_date": True}, {"modified_by": "A"}, {"update_modified_date": True, "modified_by": "A"}):
        with pytest.raises(m.ParseError) as raised:
            doc.save(now=NOW, **options)
        assert str(raised.value) == message
        with pytest.raises(m.ParseError):
            doc.save_path(target, now=NOW, **options)
        assert target.read_bytes() == b"old" and [p.name for p in tmp_path.iterdir()] == ["out.docx"]
    assert saved_core(doc.save(now=NOW)) == source


@pytest.mark.parametrize("part", [c[1] for c in READABLE], ids=[c[0] for c in READABLE])
def test_an_update_stamps_a_part_the_reader_takes(part):
    # The part keeps what lxml refuses, so the save is checked here, byte for byte, rather than by
    # the check every other save gets.
    save = getattr(m.Document.save, "__wrapped__", m.Document.save)
    doc = opened(part.encode())
    assert saved_core(save(doc, now=NOW)) == part.encode()
    author = part[part.index("<cp:lastModifiedBy>"):part.index("</cp:lastModifiedBy>") + 20]
    stamped = part.replace(author, "<cp:lastModifiedBy>A &amp; Z</cp:lastModifiedBy>").replace(
        OLD_MODIFIED, OLD_MODIFIED.replace("2020-01-01T00:00:00Z", NOW))
    assert saved_core(save(doc, now=NOW, update_modified_date=True, modified_by="A & Z")) == stamped.encode()


# The save clock is written as the modified date, so it must be a real UTC instant in one form.
REAL_CLOCKS = ["2024-02-29T23:59:59.999Z", "1970-01-01T00:00:00.000Z", "2000-02-29T00:00:00.000Z",
               "2023-12-31T23:59:59.000Z"]
NOT_CLOCKS = ["abcdefghijTklmnopqrstuvZ", "2024-13-01T00:00:00.000Z", "2024-02-30T00:00:00.000Z",
              "2023-02-29T00:00:00.000Z", "1900-02-29T00:00:00.000Z", "2024-01-01T00:60:00.000Z",
              "2024-00-10T00:00:00.000Z", "2024-01-01T24:00:00.000Z", "2024-01-01T00:00:60.000Z",
              "2024-04-31T00:00:00.000Z", "2024-01-00T00:00:00.000Z", "2024-01-01T00:00:00.0a0Z",
              "\u0662024-01-01T00:00:00.000Z", "2024-01-01T00:00:00Z"]


@pytest.mark.parametrize("clock", REAL_CLOCKS)
def test_a_real_clock_is_written_as_the_modified_date(clock):
    doc = opened(core(OLD_MODIFIED).encode())
    stamped = core(OLD_MODIFIED.replace("2020-01-01T00:00:00Z", clock)).encode()
    assert saved_core(doc.save(now=clock, update_modified_date=True)) == stamped
    doc.timestamp = clock
    assert saved_core(doc.save(update_modified_date=True)) == stamped


@pytest.mark.parametrize("clock", NOT_CLOCKS)
def test_a_clock_that_is_no_real_instant_is_refused(tmp_path, clock):
    doc = opened(core(OLD_MODIFIED).encode())
    target = tmp_path / "out.docx"
    target.write_bytes(b"old")
    refusal = "^canonical encoding failed: serializer clock must be a UTC ISO-8601 millisecond timestamp$"
    for update in (True, False):
        with pytest.raises(m.ParseError, match=refusal):
            doc.save(now=clock, update_modified_date=update)
        with pytest.raises(m.ParseError, match=refusal):
            doc.save_path(target, now=clock, update_modified_date=update)
    doc.timestamp = clock
    with pytest.raises(m.ParseError, match=refusal):
        doc.save(update_modified_date=True)
    assert target.read_bytes() == b"old" and [p.name for p in tmp_path.iterdir()] == ["out.docx"]
