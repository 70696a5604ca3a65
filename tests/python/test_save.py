"""Document.save and Document.save_path: deterministic packages that reopen unchanged."""
import io
import os
import pathlib
import re
import struct
import threading
import zipfile
from xml.etree import ElementTree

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


def test_pictures_are_saved_from_their_stored_data_after_an_edit(tmp_path):
    # The document lets go of a deflated picture's bytes after the open; a save still writes every
    # picture as it was stored, from a package the caller holds or one read from a file.
    pictures = {"word/media/image1.png": (bytes(range(256)) * 64, zipfile.ZIP_DEFLATED),
                "word/media/Photo.JPG": (bytes(4096), zipfile.ZIP_DEFLATED),
                "word/media/image3.gif": (bytes(range(200)), zipfile.ZIP_STORED)}
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        archive.writestr("word/document.xml", document_xml(BODY), zipfile.ZIP_DEFLATED)
        for name, (content, method) in pictures.items():
            archive.writestr(name, content, method)
    opened = buffer.getvalue()
    path = tmp_path / "pictures.docx"
    path.write_bytes(opened)
    before = {i.filename: i for i in zipfile.ZipFile(io.BytesIO(opened)).infolist()}
    for doc in (m.Document.open(opened), m.Document.open_path(str(path))):
        doc.replace_text("1A2B3C4D", "Bye")
        saved = doc.save()
        after = {i.filename: i for i in zipfile.ZipFile(io.BytesIO(saved)).infolist()}
        for name, (content, method) in pictures.items():
            old, new = before[name], after[name]
            assert (new.compress_type, new.CRC, new.file_size) == (method, old.CRC, len(content)), name
            assert raw_data(saved, new) == raw_data(opened, old), name
            assert zipfile.ZipFile(io.BytesIO(saved)).read(name) == content
        assert m.Document.open(saved).paragraph("1A2B3C4D").text == "Bye"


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


PARAGRAPH_TAG = re.compile(r"<(/?)w:(p|pPr)(?=[\s/>])[^>]*?(/?)>")


def element_end(text, start, name):
    """Just past the end of the w:p or w:pPr element whose start tag begins at `start`."""
    depth = 0
    for tag in PARAGRAPH_TAG.finditer(text, start):
        if tag.group(2) != name:
            continue
        depth += -1 if tag.group(1) else 0 if tag.group(3) else 1
        if depth == 0:
            return tag.end()
    raise AssertionError("unclosed element")


def content_span(text, para_id):
    """The span of a paragraph's content, after its start tag and leading w:pPr and before "</w:p>",
    and whether the paragraph was a self-closing tag (whose span is its closing "/>")."""
    start = text.rindex("<w:p", 0, text.index(f'w14:paraId="{para_id}"'))
    end = element_end(text, start, "p")
    content = text.index(">", start) + 1
    if content == end:
        return len(text[:content - 2].rstrip()), end, True
    properties = len(text) - len(text[content:].lstrip())
    if text.startswith("<w:pPr", properties) and text[properties + 6] in " \t\r\n/>":
        content = element_end(text, properties, "pPr")
    return content, end - len("</w:p>"), False


def main_part_name(parts):
    """The target of the root officeDocument relationship, else word/document.xml."""
    rels = parts.get("_rels/.rels")
    for relationship in ElementTree.fromstring(rels).iter() if rels else ():
        if relationship.get("Type", "").endswith("/officeDocument"):
            return relationship.get("Target").lstrip("/")
    return "word/document.xml"


def edit_up_to_three(doc, main):
    """Edits up to three paragraphs whose id names one w:p, those in table cells first."""
    in_cells = {p.id for t in doc.tables() for r in t.rows for c in r.cells for p in c.paragraphs}
    ids = [i for i in doc.paragraph_ids if i and main.count(f'w14:paraId="{i}"') == 1]
    edited = {}
    for para_id in sorted(ids, key=lambda i: i not in in_cells):
        try:
            doc.replace_text(para_id, f"edit {len(edited)}\tdone")
        except (m.UnsupportedEditError, m.EditError):
            continue
        edited[para_id] = f"edit {len(edited)}\tdone"
        if len(edited) == 3:
            break
    return edited


@pytest.mark.skipif(not corpus_files(), reason="no corpus")
def test_corpus_saves_keep_what_they_do_not_edit():
    edited_documents = 0
    for path in corpus_files():
        opened = path.read_bytes()
        doc = m.Document.open(opened)
        before_infos, before = entries(opened)
        after_infos, after = entries(doc.save())
        assert [i.filename for i in after_infos] == [i.filename for i in before_infos], path
        assert after == before, path

        main_name = main_part_name(before)
        main = before[main_name].decode()
        texts = [p.text for p in doc.paragraphs()]
        edited = edit_up_to_three(doc, main)
        if not edited:
            continue
        data = doc.save()
        after_infos, after = entries(data)
        assert [i.filename for i in after_infos] == [i.filename for i in before_infos], path
        assert {n for n in before if after[n] != before[n]} == {main_name}, path
        # Outside the edited paragraphs' content spans the main part is as it was; inside each
        # stands the content of one paragraph.
        written, at, cursor = after[main_name].decode(), 0, 0
        for start, end, reopened in sorted(content_span(main, i) for i in edited):
            piece = main[cursor:start]
            assert written.startswith(piece, at), (path, start)
            content = at + len(piece)
            at = written.index("</w:p>", content) + (6 if reopened else 0)
            assert not re.search(r"<w:p[\s/>]", written[content:at]), path
            cursor = end
        assert written[at:] == main[cursor:], path
        back = m.Document.open(data)
        expected = [edited.get(i, t) for i, t in zip(doc.paragraph_ids, texts)]
        assert [p.text for p in back.paragraphs()] == expected, path
        edited_documents += 1
    assert edited_documents > 0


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


# Constructs a save must keep as they are while a neighbouring paragraph is edited: a body-level
# bookmark, ruby, w:bdo and w:dir runs, a compatibility choice in a run under the prefix "ve", a
# content control around a table cell, a positional tab, a VML text box and a drop cap.
KEPT_ROOT = ('<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
             'xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml" '
             'xmlns:ve="http://schemas.openxmlformats.org/markup-compatibility/2006" '
             'xmlns:w16se="http://schemas.microsoft.com/office/word/2015/wordml/symex" '
             'xmlns:v="urn:schemas-microsoft-com:vml" ve:Ignorable="w14 w16se">')
EDITED = ('<w:p w14:paraId="0000000A" w14:textId="77777777" w:rsidR="00AB"><w:pPr><w:pStyle w:val="Heading1"/>'
          '<w:rPr><w:i/></w:rPr></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>old</w:t></w:r></w:p>')
EDITED_CELL = '<w:p w14:paraId="00000010"><w:r><w:t>cell</w:t></w:r></w:p>'
KEPT_BODY = (
    '<w:bookmarkStart w:id="0" w:name="_Toc1"/>' + EDITED +
    '<w:p><w:r><w:ruby><w:rubyPr><w:rubyAlign w:val="center"/></w:rubyPr><w:rt><w:r><w:t>とうきょう</w:t></w:r></w:rt>'
    '<w:rubyBase><w:r><w:t>東京</w:t></w:r></w:rubyBase></w:ruby></w:r></w:p>'
    '<w:p><w:bdo w:val="ltr"><w:r><w:t>+1 555 0100</w:t></w:r></w:bdo><w:dir w:val="rtl"><w:r><w:t>مرحبا</w:t></w:r>'
    '</w:dir></w:p><w:bookmarkEnd w:id="0"/>'
    '<w:p><w:r><ve:AlternateContent><ve:Choice Requires="w16se"><w16se:symEx w16se:font="Segoe UI Emoji" '
    'w16se:char="2764"/></ve:Choice><ve:Fallback><w:t>❤</w:t></ve:Fallback></ve:AlternateContent></w:r></w:p>'
    '<w:tbl><w:tblGrid><w:gridCol/><w:gridCol w:w="2000"/></w:tblGrid><w:tr><w:sdt><w:sdtPr><w:dropDownList>'
    '<w:listItem w:displayText="A" w:value="a"/></w:dropDownList></w:sdtPr><w:sdtContent><w:tc>' + EDITED_CELL +
    '</w:tc></w:sdtContent></w:sdt><w:tc><w:p/></w:tc></w:tr></w:tbl>'
    '<w:p><w:r><w:t>left</w:t></w:r><w:r><w:ptab w:relativeTo="margin" w:alignment="center" w:leader="none"/></w:r>'
    '<w:r><w:t>centre</w:t></w:r></w:p>'
    '<w:p><w:r><w:pict><v:shape id="box" type="#_x0000_t202"><v:textbox><w:txbxContent><w:p><w:r><w:t>in a box</w:t>'
    '</w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>'
    '<w:p><w:pPr><w:framePr w:dropCap="drop" w:lines="3" w:wrap="around" w:vAnchor="text" w:hAnchor="text"/></w:pPr>'
    '<w:r><w:t>D</w:t></w:r></w:p><w:sectPr/>'
)


def test_an_edit_rewrites_only_the_content_of_its_paragraph():
    main = f"{KEPT_ROOT}<w:body>{KEPT_BODY}</w:body></w:document>"
    doc = m.Document.open(docx(para("x"), {"word/document.xml": main, "word/styles.xml": "<w:styles/>"}))
    texts = [p.text for p in doc.paragraphs()]
    doc.replace_text("0000000A", "new\ttext")
    doc.replace_text("00000010", "cell two")
    data = doc.save()
    # The start tags and properties stay byte for byte; a tab is written as w:tab.
    expected = main.replace(EDITED, EDITED.replace("<w:t>old</w:t>", "<w:t>new</w:t><w:tab/><w:t>text</w:t>"))
    expected = expected.replace(EDITED_CELL, EDITED_CELL.replace("cell", "cell two"))
    _, parts = entries(data)
    assert parts["word/document.xml"].decode() == expected
    assert parts["word/styles.xml"] == b"<w:styles/>"
    back = m.Document.open(data)
    texts[0], texts[4] = "new\ttext", "cell two"
    assert [p.text for p in back.paragraphs()] == texts


def test_a_paragraph_whose_id_repeats_is_found_by_its_place():
    doc = open_doc(para("a", para_id="00000001") + para("b", para_id="00000001") + para("c"))
    fresh = doc.paragraph_ids[1]
    doc.replace_text(fresh, "B")
    written = entries(doc.save())[1]["word/document.xml"].decode()
    assert para("a", para_id="00000001") + '<w:p w14:paraId="00000001"><w:r><w:t>B</w:t></w:r></w:p>' in written
    assert [p.text for p in m.Document.open(doc.save()).paragraphs()] == ["a", "B", "c"]


def test_a_paragraph_that_cannot_be_found_for_sure_is_refused(tmp_path):
    # The second paragraph repeats the first one's id, and the part holds a w:p the model does not
    # count, so neither the id nor the place tells which w:p a save would rewrite: the edit is
    # refused, and the document stays as it was and savable.
    data = docx(para("a", para_id="00000001") + para("b", para_id="00000001") + "<w:foo><w:p/></w:foo>")
    doc = m.Document.open(data)
    fresh = doc.paragraph_ids[1]
    with pytest.raises(m.UnsupportedEditError) as raised:
        doc.replace_text(fresh, "B")
    assert raised.value.args[0] == f'paragraph "{fresh}" cannot be located in the opened main part'
    assert [p.text for p in doc.paragraphs()] == ["a", "b"]
    assert entries(doc.save())[1] == entries(data)[1]
    # A save that fails writes nothing.
    target = tmp_path / "out.docx"
    target.write_bytes(b"old")
    with pytest.raises(m.ParseError, match="^canonical encoding failed: serializer clock"):
        doc.save_path(target, now="yesterday")
    assert target.read_bytes() == b"old"


@pytest.mark.skipif(not os.path.isdir("/proc/self/task"), reason="needs /proc/self/task")
def test_a_save_starts_no_thread():
    # A large main part with one edit: the save compresses it again, with the interpreter lock
    # released, while another thread counts the process's threads.
    body = "".join(para(f"paragraph {i} " * 20, para_id=f"{i + 1:08X}") for i in range(20000))
    doc = open_doc(body)
    doc.replace_text("00000001", "edited")
    threads = lambda: len(os.listdir("/proc/self/task"))
    seen, saving, done = [], threading.Event(), threading.Event()

    def watch():
        while not done.is_set():
            if saving.is_set():
                seen.append(threads())

    watcher = threading.Thread(target=watch)
    watcher.start()
    try:
        before = threads()
        for _ in range(20):  # until the watcher has counted while a save ran
            saving.set()
            doc.save()
            saving.clear()
            if seen:
                break
        after = threads()
    finally:
        done.set()
        watcher.join()
    assert seen and max(seen) == before == after


def test_field_over_several_paragraphs_keeps_its_end_where_it_was():
    def mark(kind):
        return run(f'<w:fldChar w:fldCharType="{kind}"/>')

    toc = mark("begin") + run('<w:instrText xml:space="preserve"> TOC \\o "1-3" </w:instrText>') + mark("separate")
    body = (para(toc + run("One"), para_id="00000001") + para("Two", para_id="00000002") +
            para(mark("end") + run("Body"), para_id="00000003"))
    doc = open_doc(body)
    # The paragraph where the field ends reads as plain text, but its markup holds the end mark.
    doc.replace_text("00000002", "Zwei")
    with pytest.raises(m.UnsupportedEditError):
        doc.replace_text("00000003", "Rest")
    data = doc.save()
    assert data == doc.save()
    written = entries(data)[1]["word/document.xml"].decode()
    paragraphs = re.findall(r"<w:p[ >].*?</w:p>", written)
    kinds = [re.findall(r'w:fldCharType="(\w+)"', p) for p in paragraphs]
    assert kinds == [["begin", "separate"], [], ["end"]]
    assert [p.text for p in m.Document.open(data).paragraphs()] == ["One", "Zwei", "Body"]
