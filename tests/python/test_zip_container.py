"""The ZIP container of an opened package: the end record and central directory an open reads,
and directory entries, kept whole through a save or refused at open."""
import io
import re
import struct
import warnings
import zipfile

import pytest
from lxml import etree

import _quillorchard_docx as m
from docx_fixtures import document_xml, para

PARA_ID = "1A2B3C4D"
MAIN = "word/document.xml"
FILES = [
    ("[Content_Types].xml", b'<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>'),
    (MAIN, document_xml(para("Hello", para_id=PARA_ID)).encode()),
    ("word/styles.xml", b"<styles/>"),
    ("docProps/app.xml", b"<Properties/>"),
]
END_RECORD = struct.Struct("<IHHHHIIH")
END_SIGNATURE = b"PK\x05\x06"


def archive(members):
    """A ZIP archive of (name, data, method) members, written by Python's zipfile."""
    buffer = io.BytesIO()
    with warnings.catch_warnings(), zipfile.ZipFile(buffer, "w") as out:
        warnings.simplefilter("ignore")  # a repeated name is what some cases are made of
        for name, data, method in members:
            out.writestr(zipfile.ZipInfo(name), data, method)
    return buffer.getvalue()


def files(*extra, before=()):
    return archive([*before, *((n, d, zipfile.ZIP_DEFLATED) for n, d in FILES), *extra])


def with_counts(data, count):
    """The archive with both entry counts of its end record set to `count`."""
    at = data.rindex(END_SIGNATURE)
    fields = list(END_RECORD.unpack_from(data, at))
    fields[3] = fields[4] = count
    return data[:at] + END_RECORD.pack(*fields) + data[at + END_RECORD.size:]


def with_disk_count(data, count):
    """The archive with its last end record's count of entries on this disk set to `count`."""
    at = data.rindex(END_SIGNATURE)
    fields = list(END_RECORD.unpack_from(data, at))
    fields[3] = count
    return data[:at] + END_RECORD.pack(*fields) + data[at + END_RECORD.size:]


def behind_stale_end_record(data, tail=b"", comment_size=0, overcount=0):
    """The archive's entries, then a stale directory of all but the last entry with an end record
    whose comment runs to the end of the file, then the real directory and end record (with
    `comment_size` and then `tail`, counting `overcount` entries more than it holds)."""
    at = data.rindex(END_SIGNATURE)
    _, _, _, count, _, size, offset, _ = END_RECORD.unpack_from(data, at)
    directory = data[offset:offset + size]
    stale_directory = directory[:directory.rindex(b"PK\x01\x02")]
    real_offset = offset + len(stale_directory) + END_RECORD.size
    real_count = count + overcount
    real_end = END_RECORD.pack(0x06054B50, 0, 0, real_count, real_count, size, real_offset, comment_size) + tail
    stale_end = END_RECORD.pack(0x06054B50, 0, 0, count - 1, count - 1, len(stale_directory), offset,
                                len(directory) + len(real_end))
    return data[:offset] + stale_directory + stale_end + directory + real_end


def read_all(data):
    """Every entry Python's zipfile reads, as (name, bytes) in archive order."""
    with zipfile.ZipFile(io.BytesIO(data)) as package:
        return [(info.filename, package.read(info)) for info in package.infolist()]


EXTRA = files(("word/extra.xml", b"<extra/>", zipfile.ZIP_STORED))
CASES = {
    # End records.
    "count one of four": (with_counts(files(), 1), "central directory holds more entries than its end record counts"),
    "count zero of four": (with_counts(files(), 0), "central directory holds more entries than its end record counts"),
    "stale end record first": (behind_stale_end_record(EXTRA), None),
    "stale end record, bytes after the real one": (behind_stale_end_record(EXTRA, tail=b"junk"), None),
    "stale end record, the real one's comment cut": (behind_stale_end_record(EXTRA, b"ab", comment_size=9),
                                                     "could not find end of central directory record"),
    "stale end record, the real one counting more than it holds": (
        behind_stale_end_record(EXTRA, overcount=3), "central directory is too small for its entry count"),
    "stale end record first, the real one on another disk": (
        with_disk_count(behind_stale_end_record(EXTRA), 1), "multi-disk archives are not supported"),
    "data before the archive, a stray empty end record in it": (
        END_RECORD.pack(0x06054B50, 0, 0, 0, 0, 0, 0, 0) + files(),
        "central directory does not end at its end record"),
    # Directory entries, with data or without.
    "empty directory": (files(before=[("word/", b"", zipfile.ZIP_STORED)]), None),
    "directory holding stored data": (files(("folder/", b"abc", zipfile.ZIP_STORED)), None),
    "directory holding deflated data": (files(("folder/", b"abc" * 50, zipfile.ZIP_DEFLATED)), None),
    "directory holding an empty deflate stream": (files(("folder/", b"", zipfile.ZIP_DEFLATED)), None),
    "backslash directory holding data": (files(("media\\", b"abc", zipfile.ZIP_STORED)), None),
    # Directory names pass the tests file names pass.
    "parent directory": (files(("../x/", b"", zipfile.ZIP_STORED)), "unsafe zip entry path: ../x/"),
    "absolute directory": (files(("/abs/", b"", zipfile.ZIP_STORED)), "unsafe zip entry path: /abs/"),
    "repeated directory": (files(("word/", b"", zipfile.ZIP_STORED), before=[("word/", b"", zipfile.ZIP_STORED)]),
                           "duplicate normalized zip entry path: word/"),
    "directory named like a file": (files(("word/styles.xml/", b"", zipfile.ZIP_STORED)),
                                    "duplicate normalized zip entry path: word/styles.xml/"),
}


def assert_well_formed_xml(entries):
    for name, data in entries:
        if name.endswith((".xml", ".rels")):
            etree.fromstring(data)


@pytest.mark.parametrize("data, refusal", CASES.values(), ids=CASES.keys())
def test_a_save_keeps_every_entry_or_the_open_refuses(data, refusal):
    if refusal:
        with pytest.raises(m.ParseError, match=f"^container error: .*{re.escape(refusal)}$"):
            m.Document.open(data)
        return
    opened = read_all(data)
    doc = m.Document.open(data)
    unedited = read_all(doc.save())
    assert unedited == opened
    assert_well_formed_xml(unedited)
    doc.replace_text(PARA_ID, "Changed")
    edited = read_all(doc.save())
    assert [name for name, _ in edited] == [name for name, _ in opened]
    assert [e for e in edited if e[0] != MAIN] == [e for e in opened if e[0] != MAIN]
    assert b"Changed" in dict(edited)[MAIN]
    assert_well_formed_xml(edited)


def test_a_directory_entry_keeps_its_stored_data_and_method():
    data = files(("folder/", b"", zipfile.ZIP_DEFLATED), ("media\\", b"abc" * 50, zipfile.ZIP_DEFLATED))
    saved = m.Document.open(data).save()
    before = {i.filename: i for i in zipfile.ZipFile(io.BytesIO(data)).infolist()}
    for info in zipfile.ZipFile(io.BytesIO(saved)).infolist():
        old = before[info.filename]
        assert (info.compress_type, info.compress_size, info.CRC) == (old.compress_type, old.compress_size, old.CRC)
