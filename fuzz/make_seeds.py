"""Writes small generated packages into a folder, to seed the fuzz target beside the real corpus:
deep nesting, many rows, fields, ZIP archives of unusual shape (directory entries, a stale end
record), relationships naming parts of other roles, namespace bindings, characters that paragraph
ids depend on, and core properties parts of several shapes. Their story parts,
and those of the corpus's smallest documents, are also written in the target's text form, whose
mutations reach the XML: make_seeds.py FOLDER [CORPUS]."""
import io
import pathlib
import re
import struct
import sys
import zipfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "python"))
from docx_fixtures import NAMESPACES, REL, docx, docx_with_header, package, para, run, table  # noqa: E402


def nested(depth, wrap, inner=None):
    body = inner or para("x")
    for _ in range(depth):
        body = wrap(body)
    return body


def sdt(body):
    return f"<w:sdt><w:sdtPr/><w:sdtContent>{body}</w:sdtContent></w:sdt>"


def simple_field(inner):
    return f'<w:fldSimple w:instr="PAGE">{inner}</w:fldSimple>'


def complex_fields(depth):
    begin = '<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r>'
    separate = '<w:r><w:fldChar w:fldCharType="separate"/></w:r>'
    end = '<w:r><w:fldChar w:fldCharType="end"/></w:r>'
    return para(*([begin] * depth + [separate, run("1")] + [end] * depth))


def core_properties(root, encoding="UTF-8"):
    """A core properties part in `encoding`, its root given with {cp} and {terms} for the namespaces."""
    text = root.format(cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties",
                       terms="http://purl.org/dc/terms/")
    return f'<?xml version="1.0" encoding="{encoding}"?>{text}'.encode(encoding)


def notes_package():
    notes = (f'<?xml version="1.0"?><w:footnotes {NAMESPACES}><w:footnote w:id="1">'
             f'{nested(8, lambda b: table([[b]]))}</w:footnote></w:footnotes>')
    rels = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
            f'relationships"><Relationship Id="rId9" Type="{REL}/footnotes" Target="footnotes.xml"/>'
            '</Relationships>')
    body = para(run('<w:footnoteReference w:id="1"/>'))
    return docx(body, {"word/_rels/document.xml.rels": rels, "word/footnotes.xml": notes})


def stored_with_comment():
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as archive:
        archive.comment = b"comment"
        archive.writestr("word/", b"")
        archive.writestr("word/document.xml", docx_body_xml(para("stored")))
    return buffer.getvalue()


def docx_body_xml(body):
    return (f'<?xml version="1.0" encoding="UTF-8"?><w:document {NAMESPACES}><w:body>{body}'
            '</w:body></w:document>')


def data_descriptor_zip():
    """One entry whose sizes follow its data, as streaming writers leave them."""
    data = docx_body_xml(para("streamed")).encode()
    name = b"word/document.xml"
    crc = zipfile.crc32(data)
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 8, 0, 0, 0, 0, 0, 0, len(name), 0) + name
    descriptor = struct.pack("<IIII", 0x08074B50, crc, len(data), len(data))
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 8, 0, 0, 0, crc, len(data),
                          len(data), len(name), 0, 0, 0, 0, 0, 0) + name
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central),
                      len(local) + len(data) + len(descriptor), 0)
    return local + data + descriptor + central + end


def story_relationship(kind, target):
    rels = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
            f'relationships"><Relationship Id="rId1" Type="{REL}/{kind}" Target="{target}"/></Relationships>')
    header = f'<?xml version="1.0"?><w:hdr {NAMESPACES}>{para("head")}</w:hdr>'
    styles = f'<?xml version="1.0"?><w:styles {NAMESPACES}/>'
    sect = '<w:sectPr><w:headerReference w:type="default" r:id="rId1"/></w:sectPr>'
    return docx(para("body") + sect, {"word/_rels/document.xml.rels": rels, "word/header1.xml": header,
                                      "word/styles.xml": styles})


def w14_elsewhere():
    xml = docx_body_xml(para("a", para_id="11111111")).replace(
        'xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml"', 'xmlns:w14="urn:not-word"')
    return package({"word/document.xml": xml})


def directory_entries():
    """Directory entries beside the parts, one holding data as some writers leave it."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr(zipfile.ZipInfo("word/"), b"")
        archive.writestr("word/document.xml", docx_body_xml(para("with folders")))
        archive.writestr(zipfile.ZipInfo("media\\"), b"abc" * 20, zipfile.ZIP_DEFLATED)
        archive.writestr(zipfile.ZipInfo("docProps/"), b"abc", zipfile.ZIP_STORED)
    return buffer.getvalue()


def behind_stale_end_record(data):
    """The archive with a stale directory of all but its last entry, and an end record whose
    comment runs to the end of the file, before the real directory."""
    record = struct.Struct("<IHHHHIIH")
    at = data.rindex(b"PK\x05\x06")
    _, _, _, count, _, size, offset, _ = record.unpack_from(data, at)
    directory = data[offset:offset + size]
    stale = directory[:directory.rindex(b"PK\x01\x02")]
    real_end = record.pack(0x06054B50, 0, 0, count, count, size, offset + len(stale) + record.size, 0)
    stale_end = record.pack(0x06054B50, 0, 0, count - 1, count - 1, len(stale), offset,
                            len(directory) + len(real_end))
    return data[:offset] + stale + stale_end + directory + real_end


CORE = ('xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
        'xmlns:dc="http://purl.org/dc/elements/1.1/"')
XSI = 'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"'


def with_core(core):
    """A one-paragraph package whose core properties part is `core` (text or bytes)."""
    return docx(para("core"), {"docProps/core.xml": core})


# Core properties parts of the shapes writers give them: the usual one, the XSI binding on the
# element itself, another prefix for the terms, a default namespace, and Latin-1 text.
CORE_SEEDS = {
    "core-usual": with_core(f'<?xml version="1.0"?><cp:coreProperties {CORE} xmlns:dcterms="http://purl.org/dc/terms/" '
                            f'{XSI}><dc:creator>A</dc:creator><cp:lastModifiedBy>B</cp:lastModifiedBy>'
                            '<dcterms:modified xsi:type="dcterms:W3CDTF">2020-01-01T00:00:00Z</dcterms:modified>'
                            '</cp:coreProperties>'),
    "core-xsi-on-element": with_core(f'<cp:coreProperties {CORE} xmlns:dcterms="http://purl.org/dc/terms/">'
                                     f'<dcterms:modified {XSI} xsi:type="dcterms:W3CDTF">2020-01-01T00:00:00Z'
                                     '</dcterms:modified></cp:coreProperties>'),
    "core-other-prefix": with_core(f'<cp:coreProperties {CORE} xmlns:dct="http://purl.org/dc/terms/">'
                                   '<dct:created>2020-01-01T00:00:00Z</dct:created></cp:coreProperties>'),
    "core-default-namespace": with_core('<coreProperties xmlns="http://schemas.openxmlformats.org/package/2006/'
                                        'metadata/core-properties"><lastModifiedBy>B</lastModifiedBy></coreProperties>'),
    "core-latin-1": with_core(f'<?xml version="1.0" encoding="ISO-8859-1"?><cp:coreProperties {CORE}>'
                              '<dc:creator>Jos\u00e9</dc:creator></cp:coreProperties>'.encode("latin-1")),
}


SEEDS = {
    "deep-tables": docx(nested(70, lambda b: table([[b]]))),
    "deep-controls": docx(nested(70, sdt)),
    "deep-tables-in-controls": docx(nested(35, lambda b: sdt(table([[b]])))),
    "many-rows": docx(table([[para("a"), para("b")]] * 2000)),
    "many-sections": docx(para("s", sect="<w:sectPr/>") * 2000),
    "nested-simple-fields": docx(para(nested(20, simple_field, run("1")))),
    "nested-complex-fields": docx(complex_fields(32)),
    "header": docx_with_header(para("body"), table([[para("cell")]])),
    "footnote-tables": notes_package(),
    "stored-with-comment": stored_with_comment(),
    "data-descriptor": data_descriptor_zip(),
    "duplicate-names": package({"word/document.xml": docx_body_xml(para("a")),
                                "word/../word/document.xml": docx_body_xml(para("b"))}),
    "empty-zip": package({}),
    "header-over-main": story_relationship("header", "../word/document.xml"),
    "footer-over-styles": story_relationship("footer", "styles.xml"),
    "header-in-place": story_relationship("header", "header1.xml"),
    "w14-elsewhere": w14_elsewhere(),
    "escape-in-attribute": package({"word/document.xml": docx_body_xml('<w:p w14:paraId="\x1b0049854C"/>')}),
    "empty-paragraph": docx(para(para_id="0000000A") + para("text", para_id="0000000B")),
    "core-properties-prefixes": docx(para("x"), {"docProps/core.xml": core_properties(
        '<cp:coreProperties xmlns:cp="{cp}" xmlns:dct="{terms}"><dct:modified>2020-01-01T00:00:00Z</dct:modified>'
        "<cp:lastModifiedBy>a</cp:lastModifiedBy></cp:coreProperties>")}),
    "core-properties-latin1": docx(para("x"), {"docProps/core.xml": core_properties(
        '<coreProperties xmlns="{cp}"><title xmlns="http://purl.org/dc/elements/1.1/">Caf\u00e9</title>'
        "</coreProperties>", "ISO-8859-1")}),
    "controls-and-notes": docx(sdt(para(run("in control"))) + para(run('<w:footnoteReference w:id="1"/>'))),
    "directory-entries": directory_entries(),
    "stale-end-record": behind_stale_end_record(docx(para("a"), {"word/styles.xml": "<w:styles/>"})),
    **CORE_SEEDS,
}


# The parts a text seed holds: the stories and what links them, and the core properties that a
# save may stamp, not the large shared parts.
STORY_PARTS = re.compile(r"word/(document\.xml|_rels/document\.xml\.rels|(header|footer)\d*\.xml|footnotes\.xml|"
                         r"endnotes\.xml|comments\w*\.xml|numbering\.xml)|docProps/core\.xml")


def text_seed(data, most_bytes):
    """The package's story parts in the fuzz target's text form: the main part, then each other
    part after a line "@@ {name}"; None without a main part or past `most_bytes`."""
    try:
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            parts = {name: archive.read(name) for name in archive.namelist() if STORY_PARTS.fullmatch(name)}
    except (zipfile.BadZipFile, ValueError, OSError):
        return None
    main_part = parts.pop("word/document.xml", None)
    if main_part is None or len(main_part) + sum(map(len, parts.values())) > most_bytes:
        return None
    return main_part + b"".join(b"\n@@ " + name.encode() + b"\n" + body for name, body in parts.items())


def main(folder, corpus=None):
    target = pathlib.Path(folder)
    target.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (target / name).write_bytes(data)
        if (text := text_seed(data, 16384)) is not None:
            (target / f"text-{name}").write_bytes(text)
    for path in sorted(pathlib.Path(corpus).rglob("*.docx")) if corpus else []:
        if (text := text_seed(path.read_bytes(), 4096)) is not None:
            (target / f"text-{path.parent.name}-{path.stem}").write_bytes(text)


if __name__ == "__main__":
    main(*sys.argv[1:3])
