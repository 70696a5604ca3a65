"""Rendering benchmark: Document.render_png of a text-heavy letter page (42 justified lines of
11-point text in DejaVu Sans, a bold heading, a highlighted and an underlined run) laid out by
Document.layout, at 96 pixels per inch (816 x 1056) and at 300 (the same layout scaled by
300/96). Prints pages per second, from the median of several timed rounds; compare builds by
running both in turn on the same machine.

    PYTHONPATH=build-bench/python python3 bench/render_png_bench.py [--rounds N]
"""
import argparse
import io
import pathlib
import statistics
import time
import zipfile

import _quillorchard_docx as m

DEJAVU = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
DEJAVU_BOLD = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
WORDS = ("the quick brown fox jumps over a lazy dog while seven wizards quietly box jaded "
         "zephyrs and pack my box with five dozen liquor jugs").split()


def line_text(n, characters=80):
    words, out = WORDS[n % len(WORDS):] + WORDS, []
    for word in words * 3:
        if len(" ".join(out + [word])) > characters:
            break
        out.append(word)
    return " ".join(out)


def paragraph(block_id, text, scale, **run_members):
    """One paragraph of one run, one measured line 624 px wide (the letter page's text width)."""
    size = 11 * scale
    run = {"kind": "text", "text": text, "pmStart": 0, "pmEnd": len(text), "fontFamily": "DejaVu Sans",
           "fontSize": size, **run_members}
    height = 19 * scale
    line = {"headRun": 0, "headChar": 0, "tailRun": 0, "tailChar": len(text), "width": 624 * scale,
            "ascent": 15 * scale, "descent": 4 * scale, "lineHeight": height}
    return {"block": {"kind": "paragraph", "id": block_id, "runs": [run],
                      "attrs": {"alignment": "justify"}},
            "measure": {"kind": "paragraph", "lines": [line], "totalHeight": height}}


def letter_layout(scale):
    measured = [paragraph(0, "Quarterly letter to the orchard cooperative", scale, bold=True, fontSize=16 * scale)]
    for n in range(1, 43):
        members = {}
        if n % 9 == 0:
            members["highlight"] = "#ffff00"
        if n % 11 == 0:
            members["underline"] = True
        measured.append(paragraph(n, line_text(n), scale, **members))
    margin = 96 * scale
    options = {"pageSize": {"w": 816 * scale, "h": 1056 * scale},
               "margins": {"top": margin, "right": margin, "bottom": margin, "left": margin}}
    return {"measured": measured, "options": options}


def pages_per_second(doc, display_list, rounds, per_round):
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        for _ in range(per_round):
            doc.render_png(display_list)
        times.append((time.perf_counter() - start) / per_round)
    return 1 / statistics.median(times)


def minimal_docx():
    """A package of one empty paragraph: rendering reads nothing of the document."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        archive.writestr("[Content_Types].xml",
                         '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                         '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-'
                         'officedocument.wordprocessingml.document.main+xml"/></Types>')
        archive.writestr("_rels/.rels",
                         '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                         '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
                         'relationships/officeDocument" Target="word/document.xml"/></Relationships>')
        archive.writestr("word/document.xml",
                         '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
                         '<w:body><w:p/></w:body></w:document>')
    return buffer.getvalue()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    doc = m.Document.open(minimal_docx())
    doc.register_font("DejaVu Sans", DEJAVU.read_bytes())
    doc.register_font("DejaVu Sans", DEJAVU_BOLD.read_bytes(), bold=True)
    for dpi, per_round in ((96, 20), (300, 3)):
        layout = doc.layout(letter_layout(dpi / 96))
        assert layout.pages == 1, layout.pages
        rate = pages_per_second(doc, layout.display_list, args.rounds, per_round)
        print(f"text-heavy letter page at {dpi:3d} dpi: {rate:8.2f} pages per second")


if __name__ == "__main__":
    main()
