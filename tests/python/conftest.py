"""Every save a test makes is checked (when lxml is installed): each XML part that the save writes
must parse with lxml. A part carried with the bytes it was opened with is the source's, so the
packages documents are opened from are remembered, by checksum, for the length of the test."""
import functools
import os

import pytest

import _quillorchard_docx as m
from saved_packages import entry_checksums, ill_formed_xml_parts


def wrapped(method, after):
    """`method`, then `after(result, args, kwargs)`; introspection still sees the method's own
    signature."""
    @functools.wraps(method)
    def call(*args, **kwargs):
        result = method(*args, **kwargs)
        after(result, args, kwargs)
        return result
    call.__text_signature__ = method.__text_signature__
    return call


def path_argument(args, kwargs, at):
    return args[at] if len(args) > at else kwargs.get("path")


class SaveCheck:
    def __init__(self):
        self.opened = {}  # id(document) -> entry_checksums of its source; a new document replaces it

    def opened_from_bytes(self, doc, args, kwargs):
        self.opened[id(doc)] = entry_checksums(bytes(args[0] if args else kwargs["data"]))

    def opened_from_path(self, doc, args, kwargs):
        with open(path_argument(args, kwargs, 0), "rb") as source:
            self.opened[id(doc)] = entry_checksums(source.read())

    def saved_bytes(self, data, args, kwargs):
        self.check(args[0], data)

    def saved_file(self, _, args, kwargs):
        path = path_argument(args, kwargs, 1)
        if os.path.isfile(path):
            with open(path, "rb") as saved:
                self.check(args[0], saved.read())

    def check(self, doc, data):
        failures = ill_formed_xml_parts(data, self.opened.get(id(doc)))
        assert not failures, f"the save wrote ill-formed XML: {failures}"


@pytest.fixture(autouse=True)
def saves_write_well_formed_xml(monkeypatch):
    try:
        import lxml.etree  # noqa: F401
    except ImportError:
        return
    check = SaveCheck()
    document = m.Document
    monkeypatch.setattr(document, "open", staticmethod(wrapped(document.open, check.opened_from_bytes)))
    monkeypatch.setattr(document, "open_path", staticmethod(wrapped(document.open_path, check.opened_from_path)))
    monkeypatch.setattr(document, "save", wrapped(document.save, check.saved_bytes))
    monkeypatch.setattr(document, "save_path", wrapped(document.save_path, check.saved_file))
