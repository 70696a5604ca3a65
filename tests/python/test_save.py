"""Document.save and Document.save_path: deterministic packages that reopen unchanged."""
import io
import os
import pathlib
import re
import struct
import zipfile

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, document_xml, para, run, table

CORE = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
    '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
    'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" '
    'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><dc:title>T</dc:title>'
    '<cp:lastModifiedBy>old</cp:lastModifiedBy>'
    '<dcterms:modified xsi:type="dcterms:W3CDTF">2020-01-01T00:00:00Z</dcterms:modified></cp:coreProperties>'
)
BODY = para("Hello", para_id="1A2B3C4D") + table([[para("cell")]]) + para(run("x", props="<w:b/>"))
NOW = "2024-05-06T07:08:09.123Z"


def open_doc(body=BODY, extra=None):
    return m.Document.open(docx(body, extra))


def entries(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return archive.infolist(), {i.filename: archive.read(i.filename) for i in archive.infolist()}


def test_saves_are_deterministic_zip_packages():
    doc = open_doc(extra={"docProps/core.xml": CORE, "word/styles.xml": "<w:styles/>"})
    data = doc.save()
    assert data == doc.save() and data.startswith(b"PK\x03\x04")
    infos, parts = entries(data)
    assert [i.filename for i in infos] == ["word/document.xml", "docProps/core.xml", "word/styles.xml"]
    assert all(i.date_time == (1980, 1, 1, 0, 0, 0) and i.compress_type == zipfile.ZIP_DEFLATED for i in infos)
    assert parts["word/styles.xml"] == b"<w:styles/>" and parts["docProps/core.xml"] == CORE.encode()
    reopened = m.Document.open(data)
    assert reopened.paragraph_ids == doc.paragraph_ids
    assert reopened.text == doc.text and repr(reopened.structure()) == repr(doc.structure())
    assert m.Document.open(data).save() == m.Document.open(data).save()


def raw_data(data, info):
    """The entry's data as the archive stores it, after its local header."""
    name_length, extra_length = struct.unpack_from("<HH", data, info.header_offset + 26)
    start = info.header_offset + 30 + name_length + extra_length
    return data[start:start + info.compress_size]


def test_unedited_save_carries_every_entry_as_stored():
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        archive.writestr("[Content_Types].xml", "<Types/>", zipfile.ZIP_DEFLATED, compresslevel=1)
        archive.writestr(zipfile.ZipInfo("word/"), b"")
        archive.writestr("word/document.xml", document_xml(BODY), zipfile.ZIP_DEFLATED, compresslevel=9)
        archive.writestr("word/media/image1.png", bytes(range(256)) * 8, zipfile.ZIP_STORED)
        archive.writestr("docProps/core.xml", CORE, zipfile.ZIP_DEFLATED)
    opened = buffer.getvalue()
    doc = m.Document.open(opened)
    saved = doc.save()
    before, after = zipfile.ZipFile(io.BytesIO(opened)).infolist(), zipfile.ZipFile(io.BytesIO(saved)).infolist()
    assert [i.filename for i in after] == [i.filename for i in before]
    for old, new in zip(before, after):
        assert (new.compress_type, new.CRC, new.file_size) == (old.compress_type, old.CRC, old.file_size)
        assert raw_data(saved, new) == raw_data(opened, old), old.filename
    # Only what the caller asks for changes: the core properties, compressed anew.
    stamped = zipfile.ZipFile(io.BytesIO(doc.save(now=NOW, update_modified_date=True)))
    for old, new in zip(before, stamped.infolist()):
        assert (new.CRC == old.CRC) == (old.filename != "docProps/core.xml")


def test_clock_and_option_checks():
    doc = open_doc()
    doc.timestamp = "2024-05-06"
    with pytest.raises(m.ParseError, match="^canonical encoding failed: serializer clock must be a UTC "
                                          "ISO-8601 millisecond timestamp$"):
        doc.save()
    assert doc.save(now=NOW).startswith(b"PK")
    for kwargs in ({"update_modified_date": 1}, {"update_modified_date": None}, {"now": 5}, {"modified_by": b"x"}):
        with pytest.raises(TypeError):
            doc.save(**kwargs)
    with pytest.raises(TypeError):
        doc.save(1)
    doc.timestamp = "1970-01-01T00:00:00.000Z"
    assert doc.save(now=None, modified_by=None) == doc.save()


def test_core_properties():
    doc = open_doc(extra={"docProps/core.xml": CORE})
    _, parts = entries(doc.save(now=NOW, update_modified_date=True, modified_by="A&B"))
    core = parts["docProps/core.xml"].decode()
    assert f'<dcterms:modified xsi:type="dcterms:W3CDTF">{NOW}</dcterms:modified>' in core
    assert "<cp:lastModifiedBy>A&amp;B</cp:lastModifiedBy>" in core
    _, parts = entries(open_doc().save(update_modified_date=True, modified_by="x"))
    assert "docProps/core.xml" not in parts


def test_repeated_paragraph_ids_are_restored_on_save():
    doc = open_doc(para("a", para_id="1A2B3C4D") + para("b", para_id="1A2B3C4D"))
    ids = doc.paragraph_ids
    _, parts = entries(doc.save())
    main = parts["word/document.xml"].decode()
    assert main.count('w14:paraId="1A2B3C4D"') == 2
    assert doc.paragraph_ids == ids


def test_edits_are_saved():
    doc = open_doc()
    doc.replace_text("1A2B3C4D", "Bye")
    reopened = m.Document.open(doc.save())
    assert reopened.paragraph("1A2B3C4D").text == "Bye"


def test_save_path(tmp_path):
    doc = open_doc()
    missing = "/nonexistent/d/x.docx"
    with pytest.raises(FileNotFoundError) as raised:
        doc.save_path(missing)
    assert raised.value.filename == missing
    target = tmp_path / "out.docx"
    doc.save_path(pathlib.Path(target))
    assert target.read_bytes() == doc.save()
    with pytest.raises(TypeError):
        doc.save_path(bytes(target))

    # A failing save leaves an existing file and no stray file behind.
    target.write_bytes(b"old")
    os.chmod(target, 0o640)
    doc.timestamp = "bad"
    with pytest.raises(m.ParseError):
        doc.save_path(target)
    assert target.read_bytes() == b"old" and sorted(os.listdir(tmp_path)) == ["out.docx"]
    doc.author = "x"

    # A replaced file keeps its permission bits; a symbolic link keeps pointing at it.
    link = tmp_path / "link.docx"
    link.symlink_to(target)
    doc.save_path(str(link), now=NOW)
    assert link.is_symlink() and target.read_bytes().startswith(b"PK")
    assert (os.stat(target).st_mode & 0o777) == 0o640
    assert sorted(os.listdir(tmp_path)) == ["link.docx", "out.docx"]


ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = next((p for p in (ROOT.parent / "shared" / "corpus", ROOT.parent.parent / "shared" / "corpus")
               if p.is_dir()), None)


def corpus_files():
    return sorted(CORPUS.rglob("*.docx")) if CORPUS else []


@pytest.mark.skipif(not corpus_files(), reason="no corpus")
def test_corpus_saves_reopen_with_the_same_reads():
    saved = 0
    for path in corpus_files():
        try:
            doc = m.Document.open_path(path)
        except m.ParseError:
            continue
        data = doc.save()
        assert data == doc.save(), path
        back = m.Document.open(data)
        assert back.paragraph_ids == doc.paragraph_ids, path
        assert back.text == doc.text, path
        assert [p.text for p in back.paragraphs()] == [p.text for p in doc.paragraphs()], path
        assert len(back.tables()) == len(doc.tables()) and len(back.sections()) == len(doc.sections()), path
        assert repr(back.structure()) == repr(doc.structure()), path
        assert [h.text for h in back.headers()] == [h.text for h in doc.headers()], path
        assert [f.text for f in back.footers()] == [f.text for f in doc.footers()], path
        # Entries no writer handles keep their bytes.
        _, before = entries(path.read_bytes())
        _, after = entries(data)
        for name, content in before.items():
            main_part = re.search(rb"<(\w+:)?(document|hdr|ftr|footnotes|endnotes)[ >]", content[:4096]) is not None
            if not main_part and name != "docProps/core.xml" and not name.endswith("/"):
                assert after.get(name) == content, (path, name)
        saved += 1
    assert saved > 0


def test_comment_parts_content_types_and_relationships_are_kept():
    from docx_fixtures import REL
    types = (
        '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/word/comments.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml"/>'
        "</Types>"
    )
    rels = (
        '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="rId3" Type="{REL}/comments" Target="comments.xml"/></Relationships>'
    )
    w = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'
    kept = {
        "[Content_Types].xml": types,
        "word/_rels/document.xml.rels": rels,
        "word/comments.xml": f'<w:comments {w}><w:comment w:id="0" w:author="A"><w:p><w:r><w:t>c</w:t></w:r></w:p></w:comment></w:comments>',
        "word/commentsExtended.xml": "<w15:commentsEx/>",
        "word/commentsIds.xml": "<w16cid:commentsIds/>",
        "word/commentsExtensible.xml": "<w16cex:commentsExtensible/>",
    }
    body = ('<w:p><w:commentRangeStart w:id="0"/>' + run("x") + '<w:commentRangeEnd w:id="0"/>'
            '<w:r><w:commentReference w:id="0"/></w:r></w:p>')
    _, after = entries(open_doc(body, kept).save())
    for name, text in kept.items():
        assert after[name] == text.encode(), name


def test_field_over_several_paragraphs_keeps_its_end_where_it_was():
    def mark(kind):
        return run(f'<w:fldChar w:fldCharType="{kind}"/>')

    toc = mark("begin") + run('<w:instrText xml:space="preserve"> TOC \\o "1-3" </w:instrText>') + mark("separate")
    body = (para(toc + run("One"), para_id="00000001") + para("Two", para_id="00000002") +
            para(mark("end") + run('<w:br w:type="page"/>') + run("Body"), para_id="00000003"))
    doc = open_doc(body)
    data = doc.save()
    assert data == doc.save()
    written = entries(data)[1]["word/document.xml"].decode()
    paragraphs = re.findall(r"<w:p[ >].*?</w:p>", written)
    kinds = [re.findall(r'w:fldCharType="(\w+)"', p) for p in paragraphs]
    assert kinds == [["begin", "separate"], [], ["end"]]
    back = m.Document.open(data)
    assert [p.text for p in back.paragraphs()] == [p.text for p in doc.paragraphs()]
    assert repr(back.structure()) == repr(doc.structure())
