"""The engine's main job: open a DOCX package and show what it holds.

Usage: demo.py [path.docx]   (without a path, a sample package built here is opened)
"""
import os
import sys

import _quillorchard_docx as qd

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sample_docx import build_sample_docx  # noqa: E402


def open_document(argv):
    if len(argv) > 1 and argv[1]:
        doc = qd.Document.open_path(argv[1])
        print(f"Opened {argv[1]}")
        return doc
    doc = qd.Document.open(build_sample_docx())
    print("Opened the built-in sample document")
    return doc


def page_size(section):
    """The page size in whole twips, as the section's w:pgSz states it."""
    if section.page_width is None and section.page_height is None:
        return "page size not stated"

    def twips(length):
        return "(not stated)" if length is None else f"{length:.0f}"

    return f"{twips(section.page_width)} x {twips(section.page_height)} twips"


def orientation(section):
    # A page setup that names no orientation (or none the reader knows) is portrait.
    if section.orientation is None:
        return "orientation not stated (portrait by default)"
    return f"orientation {section.orientation}"


def counted(number, noun):
    """"1 paragraph", "3 paragraphs"."""
    return f"{number} {noun}" if number == 1 else f"{number} {noun}s"


def show(doc):
    print(repr(doc))
    s = doc.structure()
    counts = [(s.body_paragraphs, "paragraph"), (s.body_tables, "table"), (s.sections, "section"),
              (s.headers, "header"), (s.footers, "footer"), (s.footnotes, "footnote"), (s.endnotes, "endnote")]
    print("structure: " + ", ".join(counted(number, noun) for number, noun in counts))
    for index, section in enumerate(doc.sections()):
        print(f"section {index}: {page_size(section)}, {orientation(section)}, "
              f"{counted(len(section.paragraphs), 'paragraph')}")
    for part in doc.headers() + doc.footers():
        print(f"{part!r}: {part.text!r}")
    for index, paragraph in enumerate(doc.paragraphs()):
        print(f"[{index}] id={paragraph.id} style={paragraph.style} text={paragraph.text!r}")
    for index, table in enumerate(doc.tables()):
        print(f"table {index} ({counted(len(table), 'row')}): {table.text!r}")
    print(f"template variables: {doc.template_variables}")
    print(f"warnings: {doc.warnings}")
    print("text:")
    print(doc.text)


def main(argv) -> int:
    try:
        doc = open_document(argv)
    except qd.ParseError as error:
        print(f"demo: cannot open {argv[1]}: {error}", file=sys.stderr)
        return 1
    except OSError as error:
        print(f"demo: cannot read {argv[1]}: {error.strerror or error}", file=sys.stderr)
        return 1
    show(doc)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
