"""What Python sees on import: names, classes, exception types, signatures and docstrings."""
import importlib
import shutil
import subprocess
import sys

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para

ALL = [
    "__version__", "Document", "Paragraph", "TextRun", "Table", "TableRow", "TableCell", "Section",
    "HeaderFooter", "Structure", "Edit", "Layout", "DisplayList", "Png", "DocxError", "ParseError",
    "EditError", "UnsupportedEditError", "LayoutError", "RenderError", "ExportError",
    "render_docx_markdown", "MAX_PIXMAP_DIM", "MAX_PIXMAP_PIXELS",
]
CLASSES = ALL[1:14]
EXCEPTIONS = ALL[14:21]


def test_published_names_and_constants():
    assert m.__all__ == ALL
    assert m.__version__ == "0.2.0"
    assert m.MAX_PIXMAP_DIM == 16384 and m.MAX_PIXMAP_PIXELS == 16777216
    assert m.__doc__ == ""


@pytest.mark.parametrize("name", CLASSES)
def test_classes_cannot_be_created(name):
    cls = getattr(m, name)
    assert cls.__module__ == "quillorchard_docx"
    assert cls.__bases__ == (object,)
    with pytest.raises(TypeError) as raised:
        cls()
    assert str(raised.value) == f"cannot create 'quillorchard_docx.{name}' instances"


def test_exception_hierarchy():
    for name in EXCEPTIONS:
        cls = getattr(m, name)
        assert cls.__module__ == "_quillorchard_docx" and cls.__name__ == name
    assert m.DocxError.__bases__ == (Exception,)
    assert m.UnsupportedEditError.__bases__ == (m.EditError,)
    for name in ["ParseError", "EditError", "LayoutError", "RenderError", "ExportError"]:
        assert getattr(m, name).__bases__ == (m.DocxError,)
    assert m.DocxError.__doc__ == "Base class for every error raised by the engine."
    assert m.ExportError.__doc__ == (
        "The engine refused a structured export's or a content-control listing's options.")


CLASS_DOCS = {
    "TextRun": "One styled run of text inside a paragraph.",
    "Section": "One section's page setup and content. Lengths are twips: 1440 to the inch.",
    "Structure": "How much of each kind the document holds.",
    "Edit": "What an edit touched. Offsets are UTF-16 code units inside the paragraph.",
    "Layout": "A paginated document: the page boxes plus the display list that paints them.",
    "DisplayList": "A paginated document as the renderer's drawing contract.",
    "Png": "One rasterized page. `skipped_images` counts the image references the\n"
           "backend could not resolve and left undrawn.",
}


@pytest.mark.parametrize("name", CLASSES)
def test_class_docstrings(name):
    assert getattr(m, name).__doc__ in (CLASS_DOCS.get(name), "")


DOCUMENT_METHODS = {
    "open": ("(data, *, limits=None)", None),
    "open_path": ("(path, *, limits=None)", None),
    "structure": ("($self)", None),
    "paragraphs": ("($self)", "Every paragraph in the body, table cells and content controls included."),
    "tables": ("($self)", None),
    "sections": ("($self)", "The body's sections in order. A body without a final `w:sectPr` ends in\n"
                            "a section read with the defaults: 12240 x 15840 twips, portrait, margins\n"
                            "of 1440. A `w:sectPr` reads only what it states."),
    "headers": ("($self)", None),
    "footers": ("($self)", None),
    "paragraph": ("($self, paragraph)", "One paragraph by ID or by index into the body."),
    "replace_text": ("($self, para_id, text)",
                     "Rewrite one paragraph's text, keeping its style and run formatting.\n\n"
                     "Raises `KeyError` for an unknown ID and `UnsupportedEditError` for a\n"
                     "paragraph the engine cannot rebuild from a single run."),
    "export_structured": ("($self, *, revision_view, stories=None, include_formatting=True, "
                          "max_blocks=10000, max_bytes=8388608)",
                          "Export the document as read-only structured content: a dict with the\n"
                          "camelCase `schemaVersion: 1` schema, anchors scoped to this snapshot.\n\n"
                          "Raises `ExportError` when the options are unusable (a limit out of range\n"
                          "or no stories selected); its `failure` is the refusal as a dict."),
    "export_markdown": ("($self, *, revision_view, stories=None, include_formatting=True, "
                        "max_blocks=10000, max_bytes=8388608)",
                        '`export_structured` rendered as Markdown: `{"markdown", "anchors",\n'
                        '"diagnostics", "truncated"}`. Markdown keeps no page layout.'),
    "list_content_controls": ("($self, *, stories=None, max_controls=10000, max_bytes=8388608)",
                              "The content controls of the current model in document order, as the\n"
                              "camelCase snapshot dict. Ids and anchors address this snapshot."),
    "find_content_controls": ("($self, query, *, stories=None, max_controls=10000, max_bytes=8388608)",
                              "The same dict as `list_content_controls`, restricted to the controls\n"
                              'matching `query` exactly: `{"kind": "id", "controlId": ...}`,\n'
                              '`{"kind": "tag", "tag": ...}`, `{"kind": "ooxmlId", "ooxmlId": ...}` or\n'
                              '`{"kind": "alias", "alias": ...}`, each value a str as the listing gives\n'
                              "it (an `ooxmlId` is the control's `w:id` as a decimal number).\n"
                              'Raises `ValueError` "invalid query: ..." for any other query, then as\n'
                              "`list_content_controls`."),
    "layout": ("($self, input)",
               'Paginate a `{"measured": [...], "options": {...}}` envelope.\n\n'
               "The engine paginates blocks that were already measured; it does not\n"
               "measure them, so the envelope carries the metrics."),
    "register_font": ("($self, family, data, *, bold=False, italic=False)",
                      "Register a face for rasterization. No face is embedded in the wheel, so\n"
                      "text paints only in families registered here."),
    "register_image": ('($self, rel_id, data, *, scope="body", part=None)',
                       "Supply the bytes behind one relationship id the display list left\n"
                       "unresolved, scoped to the part that owns the id."),
    "render_png": ("($self, display_list, page=0)",
                   "Rasterize one display-list page to deterministic PNG bytes."),
    "save": ("($self, *, now=None, update_modified_date=False, modified_by=None)", None),
    "save_path": ("($self, path, *, now=None, update_modified_date=False, modified_by=None)", None),
}


@pytest.mark.parametrize("name", DOCUMENT_METHODS)
def test_document_method_signatures_and_docstrings(name):
    method = getattr(m.Document, name)
    signature, doc = DOCUMENT_METHODS[name]
    assert method.__text_signature__ == signature
    assert method.__doc__ == doc


def test_document_members_in_table_order():
    methods = [name for name in vars(m.Document) if name in DOCUMENT_METHODS]
    assert methods == list(DOCUMENT_METHODS)


DOCUMENT_PROPERTY_DOCS = {
    "author": "Stamped on every edit this document makes.",
    "origin": "One of local, agent, remote, or system.",
    "timestamp": "The ISO-8601 clock reading edits and saves record. The engine has no\n"
                 "clock of its own, so it defaults to the epoch and output stays\n"
                 "reproducible until you set one.",
    "paragraph_ids": "Body paragraph IDs in document order, each addressing one paragraph. A\n"
                     "paragraph that repeats an earlier paragraph's ID reads with a fresh one\n"
                     "that no part of the package uses; the fresh ID lives in the opened\n"
                     "document alone, and a save writes the ID the paragraph was opened with,\n"
                     "edited or not. A paragraph without a valid `w14:paraId` reads as `None`\n"
                     "and cannot be edited by ID.",
    "warnings": "What the parser could not represent. Parsing still succeeded.",
    "template_variables": "The distinct placeholder names in the plain text of body paragraphs,\n"
                          "those in table cells included, scanned once at opening: `{name}`,\n"
                          "`{{name}}` and `${name}` each give `name`, a name being an ASCII letter\n"
                          "or `_`, then ASCII letters, digits, `_`, `-` or `.`. Paragraphs in block\n"
                          "content controls, headers, footers, notes and comments are not scanned,\n"
                          "and edits do not change the list. A placeholder split over runs is\n"
                          "found; one in text the plain text leaves out (a tracked insertion, an\n"
                          "inline content control) is not. Names are listed once each, compared\n"
                          "with letter case, in the order they first appear.",
    "text": None,
}


@pytest.mark.parametrize("name", DOCUMENT_PROPERTY_DOCS)
def test_document_property_docstrings(name):
    assert getattr(m.Document, name).__doc__ == DOCUMENT_PROPERTY_DOCS[name]


VIEW_MEMBERS = {
    "Paragraph": ["id", "style", "alignment", "runs", "text"],
    "TextRun": ["text", "bold", "italic", "underline", "strike", "font_size", "font_family", "color",
                "style_id"],
    "Table": ["rows", "column_widths", "text"],
    "TableRow": ["cells", "text"],
    "TableCell": ["paragraphs", "tables", "text"],
    "Section": ["id", "page_width", "page_height", "orientation", "margin_top", "margin_bottom",
                "margin_left", "margin_right", "paragraphs", "text"],
    "HeaderFooter": ["rel_id", "kind", "paragraphs", "text"],
    "Structure": ["body_paragraphs", "body_tables", "sections", "headers", "footers", "footnotes",
                  "endnotes"],
    "Edit": ["para_id", "story", "start", "end", "new_para_ids", "revision_ids"],
    "Layout": ["to_dict", "write", "pages", "display_list", "json"],
    "DisplayList": ["from_json", "to_dict", "write", "contract_version", "json", "primitives"],
    "Png": ["write", "skipped_images", "bytes"],
}


@pytest.mark.parametrize("name", VIEW_MEMBERS)
def test_other_class_members(name):
    cls = getattr(m, name)
    members = [key for key in vars(cls) if not key.startswith("__")]
    assert members == VIEW_MEMBERS[name]
    assert "__repr__" in vars(cls)


def test_other_class_method_signatures():
    assert m.Layout.to_dict.__text_signature__ == "($self)"
    assert m.Png.write.__text_signature__ == "($self, path)"
    assert m.DisplayList.from_json.__text_signature__ == "(text)"
    assert m.DisplayList.from_json.__doc__ == (
        "Adopt a display list produced elsewhere, so it can be rasterized here.")


def test_render_docx_markdown_function():
    f = m.render_docx_markdown
    assert f.__module__ == "_quillorchard_docx"
    assert f.__text_signature__ == "(content, *, max_bytes=8388608)"
    assert f.__doc__ == "Render structured content (an `export_structured` dict) as Markdown."


def test_reimport_publishes_the_same_types():
    first = sys.modules.pop("_quillorchard_docx")
    try:
        second = importlib.import_module("_quillorchard_docx")
        assert second is not first
        assert second.__all__ == ALL
        for name in CLASSES + EXCEPTIONS:
            assert getattr(second, name) is getattr(first, name)
    finally:
        sys.modules["_quillorchard_docx"] = first


def dynamic_symbols(path):
    """The names in the module's dynamic symbol table, read by nm or pyelftools; None without
    either."""
    if shutil.which("nm") is not None:
        listing = subprocess.run(["nm", "-D", path], capture_output=True, text=True, check=True).stdout
        return {line.split()[-1].split("@")[0] for line in listing.splitlines() if line.split()}
    try:
        from elftools.elf.elffile import ELFFile
    except ImportError:
        return None
    with open(path, "rb") as stream:
        return {symbol.name.split("@")[0] for symbol in ELFFile(stream).get_section_by_name(".dynsym").iter_symbols()}


def test_the_module_calls_no_whole_heap_allocator_function():
    # Those act on the host process's whole heap and take every arena's lock.
    symbols = dynamic_symbols(m.__file__)
    if symbols is None:
        pytest.skip("neither nm nor pyelftools is available")
    assert "PyInit__quillorchard_docx" in symbols
    assert not {name for name in symbols if name.startswith(("malloc_trim", "mallinfo", "malloc_stats"))}
