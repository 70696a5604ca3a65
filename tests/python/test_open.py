"""Opening from bytes and paths, the limits dictionary and the exact errors of both."""
import io
import json
import os
import subprocess
import sys
import textwrap
import zipfile

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, package, para

D = docx(para("Hello", para_id="00000001"))
EMPTY_ZIP = package({})


def test_open_and_default_state():
    doc = m.Document.open(D)
    assert len(doc) == 1
    assert doc.author == "python"
    assert doc.timestamp == "1970-01-01T00:00:00.000Z"
    assert doc.origin == "local"
    assert doc.warnings == []


def stored_copy(data):
    """The same package with every entry stored, which a Document views in the caller's bytes."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(io.BytesIO(data)) as source, zipfile.ZipFile(buffer, "w") as target:
        for info in source.infolist():
            target.writestr(info.filename, source.read(info), zipfile.ZIP_STORED)
    return buffer.getvalue()


def test_document_keeps_the_bytes_it_views_alive_and_then_lets_them_go():
    data = stored_copy(D)  # an object of its own, so only this test holds references to it
    before = sys.getrefcount(data)
    doc = m.Document.open(data)
    assert sys.getrefcount(data) == before + 1
    saved = doc.save()
    del doc
    assert sys.getrefcount(data) == before
    # The document's own reference keeps the package it saves from.
    doc = m.Document.open(data)
    del data
    assert doc.save() == saved
    assert [p.text for p in doc.paragraphs()] == ["Hello"]
    bad = bytes(bytearray(D))[:-1]
    before = sys.getrefcount(bad)
    with pytest.raises(m.ParseError):
        m.Document.open(bad)
    assert sys.getrefcount(bad) == before


def test_empty_zip_opens_with_a_warning():
    doc = m.Document.open(EMPTY_ZIP)
    assert doc.warnings == ["No document.xml found in DOCX"]
    assert repr(doc) == "Document(paragraphs=0, tables=0, sections=0)"
    assert len(doc) == 0 and doc.paragraphs() == [] and doc.sections() == []


def test_open_refuses_what_is_no_zip():
    with pytest.raises(m.ParseError) as raised:
        m.Document.open(b"")
    assert str(raised.value).startswith("container error: bad zip: ")
    assert isinstance(raised.value, m.DocxError)


def content_types(main_type, part="/word/document.xml"):
    return ('<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="xml" ContentType="application/xml"/>'
            f'<Override PartName="{part}" ContentType="{main_type}"/></Types>')


WML = "application/vnd.openxmlformats-officedocument.wordprocessingml"
THEME_MANAGER = "application/vnd.openxmlformats-officedocument.themeManager+xml"


@pytest.mark.parametrize("types, refused", [
    (content_types(f"{WML}.document.main+xml"), None),
    (content_types("application/vnd.ms-word.document.macroEnabled.main+xml"), None),
    (content_types(f"{WML}.template.main+xml"), None),
    (content_types("application/vnd.ms-word.template.macroEnabledTemplate.main+xml"), None),
    (content_types(THEME_MANAGER, "/WORD/Document.xml"), THEME_MANAGER),
    (content_types("application/xml", "/word/other.xml"), None),  # no Override names the main part
])
def test_main_part_must_be_a_wordprocessing_document(types, refused):
    data = docx(para("x"), {"[Content_Types].xml": types})
    if refused is None:
        assert m.Document.open(data).text == "x"
        return
    with pytest.raises(m.ParseError) as raised:
        m.Document.open(data)
    assert str(raised.value) == ("container error: main part word/document.xml is not a WordprocessingML main "
                                 f"document: its content type is {refused}")


def test_entry_names_differing_only_in_ascii_case_are_refused():
    with pytest.raises(m.ParseError, match="^container error: duplicate normalized zip entry path: WORD/a.xml$"):
        m.Document.open(docx(para("x"), {"word/a.xml": "<a/>", "WORD/a.xml": "<b/>"}))


@pytest.mark.parametrize("data", [bytearray(b"x"), memoryview(b"x"), "x", None])
def test_open_takes_only_bytes(data):
    with pytest.raises(TypeError, match="data"):
        m.Document.open(data, limits={"bogus": 1})


class Bytes(bytes):
    pass


def test_bytes_subclass_and_dict_subclass_are_accepted():
    class Limits(dict):
        pass
    assert len(m.Document.open(Bytes(D), limits=Limits(max_blocks=5))) == 1


@pytest.mark.parametrize("call", [
    lambda: m.Document.open(),
    lambda: m.Document.open(D, None),
    lambda: m.Document.open(D, bogus=1),
    lambda: m.Document.open(D, data=D),
    lambda: m.Document.open(D, limits=5),
    lambda: m.Document.open(D, limits=[("max_blocks", 1)]),
])
def test_open_argument_binding(call):
    with pytest.raises(TypeError, match=r"^open\(\)"):
        call()


LIMIT_ERRORS = [
    ({"MAX_BLOCKS": 1}, ValueError, "unknown parse limit MAX_BLOCKS"),
    ({"xmlBytes": 1}, ValueError, "unknown parse limit xmlBytes"),
    ({1: 5}, TypeError, "parse limit names must be strings"),
    ({"\udc80": 5}, ValueError, "unknown parse limit \udc80"),  # a str, though not valid text
    ({"max_nesting_depth": 257}, ValueError, "max_nesting_depth may be at most 256"),
    ({"nope": "x"}, TypeError, None),
    ({"max_blocks": 2.0}, TypeError, None),
    ({"max_blocks": None}, TypeError, None),
    ({"max_blocks": -1}, OverflowError, None),
    ({"max_blocks": 2**64}, OverflowError, None),
]


@pytest.mark.parametrize("limits, error, message", LIMIT_ERRORS)
def test_limits_refused(limits, error, message):
    with pytest.raises(error) as raised:
        m.Document.open(D, limits=limits)
    if message is not None:
        assert str(raised.value) == message


def test_first_failing_entry_wins():
    with pytest.raises(TypeError, match="must be strings"):
        m.Document.open(D, limits={1: 1, "bogus": 1})
    with pytest.raises(ValueError, match="bogus"):
        m.Document.open(D, limits={"bogus": 1, 1: 1})


class Index:
    def __init__(self, value):
        self.value = value

    def __index__(self):
        return self.value


@pytest.mark.parametrize("limits", [
    None, {}, {"max_blocks": 2**64 - 1}, {"max_nesting_depth": 256},
    {"max_xml_depth": 10**12}, {"max_paragraphs": Index(3)}, {"max_blocks": 0 + True + 1},
])
def test_limits_accepted(limits):
    assert len(m.Document.open(D, limits=limits)) == 1


def test_limits_reach_the_reader():
    with pytest.raises(m.ParseError) as raised:
        m.Document.open(D, limits={"max_paragraphs": 0})
    assert str(raised.value) == "resource limit paragraphs exceeded in word/document.xml"
    with pytest.raises(m.ParseError) as raised:
        m.Document.open(D, limits={"max_xml_depth": True})
    assert str(raised.value).startswith("resource limit xmlDepth exceeded in ")


def test_index_that_changes_the_dictionary_is_refused():
    limits = {}

    class Grow:
        def __index__(self):
            limits["max_tables"] = 1
            return 1

    limits["max_blocks"] = Grow()
    with pytest.raises(RuntimeError):
        m.Document.open(D, limits=limits)


def test_open_path_reads_files(tmp_path):
    path = tmp_path / "d.docx"
    path.write_bytes(D)
    assert len(m.Document.open_path(path)) == 1
    assert len(m.Document.open_path(str(path), limits={"max_blocks": 9})) == 1


def test_open_path_surrogate_escaped_name(tmp_path):
    raw = os.fsencode(str(tmp_path)) + b"/\xff.docx"
    with open(raw, "wb") as handle:
        handle.write(D)
    assert len(m.Document.open_path(os.fsdecode(raw))) == 1


def test_missing_file_is_reported_before_the_limits():
    with pytest.raises(FileNotFoundError) as raised:
        m.Document.open_path("/nonexistent/x.docx", limits={"bogus": 1})
    assert raised.value.filename == "/nonexistent/x.docx"


def test_directory_is_refused(tmp_path):
    with pytest.raises(IsADirectoryError) as raised:
        m.Document.open_path(tmp_path)
    assert raised.value.filename == str(tmp_path)


def test_null_byte_in_path():
    with pytest.raises(OSError) as raised:
        m.Document.open_path("/tmp/a\0b.docx")
    assert raised.value.errno is None
    assert raised.value.strerror == "embedded null byte"
    assert raised.value.filename == "/tmp/a\0b.docx"


@pytest.mark.parametrize("path", [b"/tmp/x.docx", 5, None])
def test_open_path_wants_text(path):
    with pytest.raises(TypeError, match="path"):
        m.Document.open_path(path)


def test_limits_type_checked_before_any_file_access():
    with pytest.raises(TypeError, match="limits"):
        m.Document.open_path("/nonexistent/x.docx", limits=5)


def test_same_bytes_open_to_equal_documents():
    a, b = m.Document.open(D), m.Document.open(D)
    assert a.paragraph_ids == b.paragraph_ids and a.text == b.text


NUMBERING = (
    '<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
    '<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/>'
    '<w:lvlText w:val="&#8226;"/></w:lvl></w:abstractNum>'
    '<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>'
)
# Opens the package on stdin, then runs each read with its smallest limits; prints the peak after
# the open and after the reads, then what each read gave.
OPEN_AND_READ_PEAK = textwrap.dedent("""
    import json, sys
    import _quillorchard_docx as m
    def peak():
        return int(open("/proc/self/status").read().split("VmHWM:")[1].split()[0]) << 10
    data = sys.stdin.buffer.read()
    before = peak()
    doc = m.Document.open(data)
    assert len(doc) == 490_000 and doc.paragraphs()[-1].text == ""
    opened = peak() - before
    reads = [lambda: doc.export_structured(revision_view="accepted", max_blocks=1, max_bytes=1024),
             lambda: doc.export_markdown(revision_view="accepted", max_blocks=1, max_bytes=1024),
             lambda: doc.list_content_controls(max_controls=1)]
    outcomes = []
    for read in reads:
        try:
            result = read()
            outcomes.append({key: result[key] for key in ("truncated", "controls") if key in result})
        except m.ExportError as error:
            outcomes.append(error.failure)
    print(opened, peak() - before)
    print(json.dumps(outcomes))
""")


@pytest.mark.skipif("asan" in os.environ.get("LD_PRELOAD", ""), reason="the sanitizer's memory would count")
def test_many_numbered_paragraphs_open_and_read_in_bounded_memory():
    # A 140 KB package: the paragraphs of one list level share their list rendering. The reads
    # stop at their limits, or at the byte cap of the model's JSON form, well before a gigabyte.
    data = docx('<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr></w:p>'
                * 490_000, {"word/numbering.xml": NUMBERING})
    assert len(data) < 200_000
    done = subprocess.run([sys.executable, "-c", OPEN_AND_READ_PEAK], input=data, capture_output=True,
                          env=os.environ, timeout=300)
    assert done.returncode == 0, done.stderr
    peaks, outcomes = done.stdout.decode().splitlines()
    opened, read = map(int, peaks.split())
    assert opened < 600 << 20 and read < 1 << 30
    exports, listing = json.loads(outcomes)[:2], json.loads(outcomes)[2]
    for outcome in exports:
        assert outcome.get("truncated") is True or outcome.get("code") == "limit-exceeded", outcome
    assert listing == {"controls": []}
