"""Packages made to hurt: every one opens or fails with a clear error, without crashing the
interpreter, hanging, or taking memory out of proportion to its size."""
import io
import json
import os
import subprocess
import sys
import textwrap
import threading
import zipfile

import pytest

import _quillorchard_docx as m
from docx_fixtures import NAMESPACES, REL, docx, docx_with_header, para, run, table
from growth import assert_grows_at_most

MAX_PACKAGE_BYTES = 1 << 30


def stored(parts):
    """A package of uncompressed entries, so raw bytes in a part reach the reader unchanged."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as archive:
        for name, data in parts.items():
            archive.writestr(name, data)
    return buffer.getvalue()


def main_part(xml):
    return stored({"word/document.xml": xml})


BODY_START = f"<w:document {NAMESPACES}><w:body>".encode()

# Bytes that are not UTF-8, quoted by the reader's messages; each message shows them escaped.
NOT_UTF8 = [
    ("closing tag name", BODY_START + b"<w:p></w:q\xff></w:body></w:document>", r"</w:q\xFF>"),
    ("declaration attribute name",
     b'<?xml v\xffersion="1.0"?>' + BODY_START + b"</w:body></w:document>", r"`v\xFFersion`"),
    ("closing tag with nothing open", b"</w:q\xff>", r"</w:q\xFF>"),
]


@pytest.mark.parametrize("case, xml, shown", NOT_UTF8, ids=[case[0] for case in NOT_UTF8])
def test_messages_quoting_bytes_that_are_not_utf8_stay_text(case, xml, shown):
    with pytest.raises(m.ParseError) as raised:
        m.Document.open(main_part(xml))
    message = str(raised.value)
    assert message.startswith(("malformed XML in word/document.xml", "unsafe XML in word/document.xml"))
    assert shown in message


# Characters XML 1.0 does not allow are refused wherever they stand, written raw or as references
# (a tab, written either way, is allowed).
def paragraph_id_value(value):
    return BODY_START + f'<w:p w14:paraId="{value}"/></w:body></w:document>'.encode()


NOT_XML_CHARACTERS = [
    ("escape in an attribute value", paragraph_id_value("\x1b0049854C"),
     "malformed XML in word/document.xml at byte 263: character U+001B is not allowed in XML"),
    ("U+FFFE in an attribute value", paragraph_id_value("\ufffe"),
     "malformed XML in word/document.xml at byte 257: character U+FFFE is not allowed in XML"),
    ("escape as a reference in an attribute value", paragraph_id_value("&#27;0049854C"),
     "unsafe XML in word/document.xml: non-predefined or illegal entity reference"),
    ("escape in text", BODY_START + b"<w:p><w:r><w:t>a\x1bb</w:t></w:r></w:p></w:body></w:document>",
     "malformed XML in word/document.xml at byte 252: character U+001B is not allowed in XML"),
    ("escape in CDATA", BODY_START + b"<w:p><![CDATA[\x01]]></w:p></w:body></w:document>",
     "malformed XML in word/document.xml at byte 252: character U+0001 is not allowed in XML"),
    ("escape as a reference in text", BODY_START + b"<w:p><w:r><w:t>&#x1b;</w:t></w:r></w:p></w:body></w:document>",
     "unsafe XML in word/document.xml: non-predefined or illegal entity reference"),
]


@pytest.mark.parametrize("case, xml, refusal", NOT_XML_CHARACTERS, ids=[c[0] for c in NOT_XML_CHARACTERS])
def test_characters_xml_does_not_allow_are_refused(case, xml, refusal):
    with pytest.raises(m.ParseError) as raised:
        m.Document.open(main_part(xml))
    assert str(raised.value) == refusal


def test_tabs_are_allowed_raw_and_as_references():
    xml = BODY_START + b'<w:p w14:paraId="&#9;X\t"><w:r><w:t>a\tb&#9;c</w:t></w:r></w:p></w:body></w:document>'
    assert m.Document.open(main_part(xml)).text == "a\tb\tc"


def sparse_file(path, size):
    with open(path, "wb") as handle:
        handle.truncate(size)
    return path


# What open_path refuses before reading: the same container error whatever the limits.
REFUSED_PATHS = [
    ("device", lambda tmp: "/dev/zero", "container error: not a regular file"),
    ("named pipe", lambda tmp: (os.mkfifo(tmp / "pipe"), tmp / "pipe")[1],
     "container error: not a regular file"),
    ("one byte over the ceiling", lambda tmp: sparse_file(tmp / "big.docx", MAX_PACKAGE_BYTES + 1),
     f"container error: package size {MAX_PACKAGE_BYTES + 1} bytes exceeds {MAX_PACKAGE_BYTES} bytes"),
    ("far over the ceiling", lambda tmp: sparse_file(tmp / "huge.docx", 9 << 30),
     f"container error: package size {9 << 30} bytes exceeds {MAX_PACKAGE_BYTES} bytes"),
]


@pytest.mark.parametrize("case, make, message", REFUSED_PATHS, ids=[case[0] for case in REFUSED_PATHS])
def test_open_path_refuses_what_cannot_be_a_package_before_reading(tmp_path, case, make, message):
    with pytest.raises(m.ParseError) as raised:
        m.Document.open_path(make(tmp_path), limits={"max_blocks": 1})
    assert str(raised.value) == message


def test_file_at_the_ceiling_is_read_and_judged_as_a_package(tmp_path):
    # Zeros are no ZIP archive: the refusal comes from the container reader, not the size check.
    path = sparse_file(tmp_path / "ceiling.docx", 64 << 20)
    with pytest.raises(m.ParseError, match="^container error: bad zip: "):
        m.Document.open_path(path)


def test_limits_are_still_checked_before_a_size_refusal():
    with pytest.raises(ValueError, match="unknown parse limit"):
        m.Document.open_path("/dev/zero", limits={"bogus": 1})


ASAN = "asan" in os.environ.get("LD_PRELOAD", "")


@pytest.mark.skipif(ASAN, reason="the sanitizer reserves more address space than the cap allows")
def test_allocation_failure_raises_memory_error_with_a_message():
    # Under an address-space cap, reading a part larger than what is left fails to allocate.
    script = textwrap.dedent("""
        import io, resource, zipfile
        import _quillorchard_docx as m
        buffer = io.BytesIO()
        with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
            archive.writestr("word/document.xml", bytes(96 << 20))
        data = buffer.getvalue()
        del buffer
        with open("/proc/self/statm") as statm:
            used = int(statm.read().split()[0]) * resource.getpagesize()
        resource.setrlimit(resource.RLIMIT_AS, (used + (64 << 20), resource.RLIM_INFINITY))
        try:
            m.Document.open(data)
        except MemoryError as error:
            print("MemoryError:", error)
    """)
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          env=os.environ, timeout=60)
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip() == "MemoryError: out of memory in the document engine"


@pytest.mark.skipif(ASAN, reason="the sanitizer reserves more address space than the cap allows")
def test_a_first_call_with_the_heap_exhausted_raises_memory_error():
    # Every free block of the heap is taken before the process's first failing call, so nothing is
    # left for thread-local storage allocated on first touch (the C++ runtime's exception state
    # among it): the call must still raise, not end the process.
    script = textwrap.dedent("""
        import ctypes, resource
        import _quillorchard_docx as m
        from docx_fixtures import docx, para
        doc = m.Document.open(docx("".join(para("x" * 100) for _ in range(1000))))
        malloc = ctypes.CDLL(None).malloc
        malloc.restype, malloc.argtypes = ctypes.c_void_p, [ctypes.c_size_t]
        with open("/proc/self/statm") as statm:
            used = int(statm.read().split()[0]) * resource.getpagesize()
        resource.setrlimit(resource.RLIMIT_AS, (used, resource.RLIM_INFINITY))
        size = 1 << 20
        while size >= 16:
            while malloc(size):
                pass
            size //= 2
        try:
            doc.text
        except MemoryError:
            print("MemoryError")
    """)
    env = dict(os.environ, PYTHONPATH=os.pathsep.join([os.path.dirname(__file__), os.environ.get("PYTHONPATH", "")]))
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, env=env, timeout=60)
    assert (done.returncode, done.stdout.strip()) == (0, "MemoryError"), done.stderr


def complex_fields(depth):
    def char(kind):
        return f'<w:r><w:fldChar w:fldCharType="{kind}"/></w:r>'
    begin = char("begin") + '<w:r><w:instrText xml:space="preserve">IF </w:instrText></w:r>' + char("separate")
    return para(*([begin] * depth + ["x"] + [char("end")] * depth))


def simple_fields(depth):
    inner = run("x")
    for _ in range(depth):
        inner = f'<w:fldSimple w:instr="IF">{inner}</w:fldSimple>'
    return para(inner)


DEEP = {"max_nesting_depth": 256, "max_xml_depth": 4096}

# Each level of a nested field holds the level inside it twice (result and tree): shared, the
# model grows with the input, not with two to the power of the depth; the JSON form the reads
# build does not share, so a nesting that multiplies it is refused at opening.
FIELD_DEPTH = "resource limit fieldDepth exceeded in word/document.xml"
NESTED_FIELDS = [
    ("8 complex fields, default limits", complex_fields, 8, None, None),
    ("32 complex fields, default limits", complex_fields, 32, None, FIELD_DEPTH),
    ("256 simple fields, widest limits", simple_fields, 256, DEEP, FIELD_DEPTH),
    ("33 complex fields", complex_fields, 33, None, FIELD_DEPTH),
    ("65 simple fields, default limits", simple_fields, 65, {"max_xml_depth": 4096},
     "resource limit nestingDepth exceeded in word/document.xml"),
]


@pytest.mark.parametrize("case, fields, depth, limits, refusal", NESTED_FIELDS, ids=[c[0] for c in NESTED_FIELDS])
def test_nested_fields_open_in_time_linear_in_their_depth(case, fields, depth, limits, refusal):
    if refusal is None:
        assert len(m.Document.open(docx(fields(depth)), limits=limits).paragraphs()) == 1
    else:
        with pytest.raises(m.ParseError) as raised:
            m.Document.open(docx(fields(depth)), limits=limits)
        assert str(raised.value) == refusal

    def opening(depth):
        package = docx(fields(depth))

        def work():
            try:
                m.Document.open(package, limits=limits)
            except m.ParseError:
                pass
        return work
    # Twice the depth: twice the time when linear, far more when each level doubles the work.
    assert_grows_at_most(opening, depth // 2, depth, 10)


# The model's JSON form, which the exports and control reads start from, repeats each nested
# field's content in its result and its tree. The deepest nesting that opens is read in full by
# every read; one level more is refused at opening, before any read can pay for it. A control
# read of a package without "sdt" in its bytes needs no JSON form: it lists nothing.
@pytest.mark.parametrize("fields, depth", [(complex_fields, 8), (simple_fields, 10)], ids=["complex", "simple"])
def test_the_deepest_nested_fields_that_open_are_read_in_full(fields, depth):
    with pytest.raises(m.ParseError, match="^resource limit fieldDepth exceeded in word/document.xml$"):
        m.Document.open(docx(fields(depth + 1)))
    body = fields(depth)
    document = m.Document.open(docx(body))
    with_control = m.Document.open(docx(body + para("<w:sdt><w:sdtContent>" + run("c") + "</w:sdtContent></w:sdt>")))
    assert document.export_markdown(revision_view="accepted")["truncated"] is False
    assert document.export_structured(revision_view="accepted", max_blocks=1)["truncated"] is False
    assert [c["value"]["text"] for c in with_control.list_content_controls()["controls"]] == ["c"]
    assert document.list_content_controls()["controls"] == []


# One run of 65 MB compresses to a package of about 66 KB. The JSON form the exports and control
# reads start from would pass its 64 MiB cap: every read refuses it as a limit, never as an edit
# error, and the document itself stays readable.
def test_a_model_too_large_for_the_reads_is_refused_as_a_limit():
    body = para(run("a" * (65 << 20))) + para("<w:sdt><w:sdtContent>" + run("c") + "</w:sdtContent></w:sdt>")
    document = m.Document.open(docx(body))
    reads = (lambda: document.export_structured(revision_view="accepted", max_blocks=1),
             lambda: document.export_markdown(revision_view="accepted"),
             document.list_content_controls, lambda: document.find_content_controls({"kind": "tag", "tag": "x"}))
    for read in reads:
        with pytest.raises(m.ExportError) as raised:
            read()
        assert raised.value.failure == {"code": "limit-exceeded", "target": None,
                                        "message": "document model too large: its JSON form exceeds 67108864 bytes"}
    assert len(document.paragraphs()) == 2


def nested(depth, wrap, inner=None):
    body = inner if inner is not None else para("x")
    for _ in range(depth):
        body = wrap(body)
    return body


def in_table(body):
    return table([[body]])


def in_control(body):
    return f"<w:sdt><w:sdtPr/><w:sdtContent>{body}</w:sdtContent></w:sdt>"


def in_footnote(body):
    notes = (f'<?xml version="1.0"?><w:footnotes {NAMESPACES}><w:footnote w:id="1">{body}'
             "</w:footnote></w:footnotes>")
    rels = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
            f'relationships"><Relationship Id="rId9" Type="{REL}/footnotes" Target="footnotes.xml"/>'
            "</Relationships>")
    return docx(para(run('<w:footnoteReference w:id="1"/>')),
                {"word/_rels/document.xml.rels": rels, "word/footnotes.xml": notes})


SMALL_STACK = 512 * 1024

# At the nesting ceiling every story opens on a thread with a small stack; one level more is a
# clear refusal, never a crash.
DEEP_STRUCTURES = [
    ("tables", docx(nested(256, in_table)), None),
    ("content controls", docx(nested(256, in_control)), None),
    ("tables in content controls", docx(nested(128, lambda b: in_control(in_table(b)))), None),
    ("tables in a header", docx_with_header(para("body"), nested(256, in_table)), None),
    ("tables in a footnote", in_footnote(nested(256, in_table)), None),
    ("simple fields", docx(simple_fields(256)), FIELD_DEPTH),
    ("one table too deep", docx(nested(257, in_table)),
     "resource limit nestingDepth exceeded in word/document.xml"),
]


@pytest.mark.skipif(ASAN, reason="the sanitizer's frames are several times larger")
@pytest.mark.parametrize("case, data, refusal", DEEP_STRUCTURES, ids=[c[0] for c in DEEP_STRUCTURES])
def test_deepest_nesting_opens_on_a_small_stack(case, data, refusal):
    outcome = []

    def read():
        try:
            doc = m.Document.open(data, limits=DEEP)
            outcome.append(("opened", len(doc.tables()), doc.text))
        except m.ParseError as error:
            outcome.append(("refused", str(error)))

    previous = threading.stack_size(SMALL_STACK)
    try:
        worker = threading.Thread(target=read)
        worker.start()
        worker.join()
    finally:
        threading.stack_size(previous)
    if refusal is None:
        assert outcome[0][0] == "opened", outcome
    else:
        assert outcome == [("refused", refusal)]


# Many small elements under the default limits: the records are sized by what each one holds, so
# a package under 1 MB opens, or is refused by a count, without taking gigabytes.
GIB = 1 << 30
BIG_BODIES = [
    ("450,000 section breaks", lambda: "<w:p><w:pPr><w:sectPr/></w:pPr></w:p>" * 450_000, None, GIB),
    ("2,000,000 empty hyperlinks", lambda: "<w:p>" + "<w:hyperlink/>" * 2_000_000 + "</w:p>", None, GIB),
    ("2,000,000 empty simple fields", lambda: "<w:p>" + "<w:fldSimple/>" * 2_000_000 + "</w:p>", None, GIB),
    ("499,000 one-cell rows", lambda: "<w:tbl>" + "<w:tr><w:tc><w:p/></w:tc></w:tr>" * 499_000 + "</w:tbl>",
     None, GIB),
    ("400,000 two-cell rows", lambda: "<w:tbl>" + "<w:tr><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr>"
     * 400_000 + "</w:tbl>", "resource limit blocks exceeded in word/document.xml", GIB),
    ("2,000,000 empty runs", lambda: "<w:p>" + "<w:r/>" * 2_000_000 + "</w:p>", None, GIB),
    ("500,000 block content controls",
     lambda: "<w:sdt><w:sdtPr/><w:sdtContent/></w:sdt>" * 500_000, None, GIB),
]

PEAK_MEMORY = textwrap.dedent("""
    import resource, sys
    import _quillorchard_docx as m
    data = sys.stdin.buffer.read()
    try:
        m.Document.open(data)
        print("opened")
    except m.ParseError as error:
        print(error)
    print(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024)
""")


@pytest.mark.skipif(ASAN, reason="the sanitizer's own memory would be counted")
@pytest.mark.parametrize("case, body, refusal, bound", BIG_BODIES, ids=[c[0] for c in BIG_BODIES])
def test_many_small_elements_open_in_bounded_memory(case, body, refusal, bound):
    data = docx(body())
    assert len(data) < 1 << 20
    done = subprocess.run([sys.executable, "-c", PEAK_MEMORY], input=data, capture_output=True,
                          env=os.environ, timeout=300)
    assert done.returncode == 0, done.stderr
    outcome, peak = done.stdout.decode().splitlines()
    assert outcome == (refusal or "opened")
    assert int(peak) < bound


# Arguments nested past the interpreter's recursion limit reach the engine as the text json.dumps
# would make of them: a layout envelope fails (or passes) as that text would, and structured
# content is refused as content, never with RecursionError.
def deep(depth, wrap, text_wrap):
    value, text = 0, "0"
    for _ in range(depth):
        value, text = wrap(value), text_wrap(text)
    return value, text


DEEP_LIST = deep(1000, lambda v: [v], lambda t: f"[{t}]")
DEEP_DICT = deep(1000, lambda v: {"a": v}, lambda t: f'{{"a": {t}}}')
LAYOUT_SHAPE = {"measured": [{"measure": {"kind": "pageBreak"}, "block": {"kind": "paragraph", "id": 1, "runs": "@"}}]}


def layout_with(value, text):
    envelope = json.loads(json.dumps(LAYOUT_SHAPE))
    envelope["measured"][0]["block"]["runs"] = value
    return envelope, json.dumps(LAYOUT_SHAPE).replace('"@"', text)


def layout(argument):
    try:
        return "passed", m.Document.open(docx(para("x"))).layout(argument).json
    except ValueError as error:
        return "refused", str(error)


LAYOUT_ENVELOPES = [
    ("deep runs", *layout_with(*DEEP_LIST), "refused"),
    ("a deep unknown member", {"measured": [], "x": DEEP_DICT[0]}, '{"measured": [], "x": ' + DEEP_DICT[1] + "}",
     "passed"),
]


@pytest.mark.parametrize("case, value, text, outcome", LAYOUT_ENVELOPES, ids=[c[0] for c in LAYOUT_ENVELOPES])
def test_deeply_nested_layout_envelopes_read_as_their_text(case, value, text, outcome):
    from_text = layout(text)
    assert from_text[0] == outcome
    assert layout(value) == from_text


@pytest.mark.parametrize("value", [DEEP_LIST[0], DEEP_DICT[0], {"stories": [DEEP_DICT[0]]}],
                         ids=["lists", "an unknown member", "a story"])
def test_deeply_nested_content_is_refused_as_content(value):
    with pytest.raises(ValueError, match="^invalid structured content: "):
        m.render_docx_markdown(value)


def test_deep_circular_arguments_fail_as_json_does():
    looped = [0]
    looped[0] = DEEP_LIST[0] + [looped]
    for call in (m.render_docx_markdown, m.Document.open(docx(para("x"))).layout):
        with pytest.raises(ValueError, match="^Circular reference detected$"):
            call(looped)
