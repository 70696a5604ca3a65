"""Archives from the package's ZIP writer, read back by Python's own ZIP reader."""
import pathlib
import subprocess
import zipfile

import pytest

import _quillorchard_docx

SAMPLE = pathlib.Path(_quillorchard_docx.__file__).resolve().parent.parent / "tests/cpp/zip_writer_sample"


@pytest.fixture(scope="module")
def archive(tmp_path_factory):
    if not SAMPLE.exists():
        pytest.skip("zip_writer_sample is not built")
    path = tmp_path_factory.mktemp("zip") / "sample.zip"
    subprocess.run([str(SAMPLE), str(path)], check=True)
    with zipfile.ZipFile(path) as opened:
        yield opened


def test_every_entry_reads_back(archive):
    assert archive.testzip() is None
    assert archive.namelist() == ["[Content_Types].xml", "word/document.xml", "word/media/café.bin", "empty.txt"]
    assert archive.read("word/document.xml") == b"<w:document>" + b"x" * 4000 + b"</w:document>"
    assert archive.read("word/media/café.bin") == b"\x01\x02\x03"
    assert archive.read("empty.txt") == b""


def test_fixed_entry_fields(archive):
    for info in archive.infolist():
        assert info.date_time == (1980, 1, 1, 0, 0, 0)
        assert info.compress_type == zipfile.ZIP_DEFLATED
        assert info.flag_bits == (0x800 if info.filename == "word/media/café.bin" else 0)
        assert info.create_system == 0
        assert info.external_attr == 0
        assert not info.extra and not info.comment
    assert archive.getinfo("empty.txt").file_size == 0
    assert archive.comment == b""
