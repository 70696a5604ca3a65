"""A bench document written by the pandoc command from generated Markdown, of the shape of the
read-path bench document (headings, paragraphs of plain, bold, italic and code text, links,
footnotes, lists and tables), so a package as a converter writes it is measured beside the
generated one. Such a writer puts every space between differently formatted words in a run of its
own and every heading's section in a bookmark, so the package holds far more runs per byte of XML.
The command converts the Markdown of one bench document; a larger package repeats the main part's
body it wrote (its bookmarks renumbered), as the command's own time grows faster than its input.

    python3 bench/pandoc_document.py OUT.docx [--scale N]
"""
import argparse
import io
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from read_path_bench import words  # noqa: E402  (the bench document's word sequence)

FOOTNOTE_EVERY = 100


def paragraph(i, notes):
    text = (f"{words(i, 14)} **{words(i + 1, 3)}** {words(i + 2, 12)} `{words(i + 3, 2)}` "
            f"{words(i + 4, 16)} *{words(i + 5, 2)}* {words(i + 6, 10)}.")
    if i % 25 == 0:
        text += f" [{words(i, 2)}](https://example.com/)"
    if i % FOOTNOTE_EVERY == 0:
        notes.append(f"[^{len(notes) + 1}]: {words(i, 8)}")
        text += f"[^{len(notes)}]"
    return text


def list_item(i):
    return f"- {words(i, 9)} ***{words(i + 1, 2)}*** {words(i + 2, 6)}"


def table(t):
    rows = ["| " + " | ".join(words(t + r + c, 4) for c in range(4)) + " |" for r in range(8)]
    rows.insert(1, "|" + "---|" * 4)
    return "\n".join(rows)


def bench_markdown(scale):
    """The Markdown text: 4,000 × `scale` paragraphs, a heading every 100, list items three in ten,
    a four-column table of eight rows every 20 and a footnote every 100 body paragraphs."""
    blocks, notes = [], []
    for i in range(4000 * scale):
        if i % 100 == 0:
            blocks.append("#" * (1 + i // 100 % 3) + f" {words(i, 5)} {i // 100}")
        blocks.append(list_item(i) if i % 10 in (3, 4, 5) else paragraph(i, notes))
        if i % 20 == 19:
            blocks.append(table(i))
    return "\n\n".join(blocks + notes) + "\n"


def repeated_body(document_xml, times):
    """The main part with its body content written `times` times; each copy's bookmarks get ids
    and names of their own, so the copies stay a valid document."""
    start = document_xml.index("<w:body>") + len("<w:body>")
    end = document_xml.rindex("<w:sectPr")
    body = document_xml[start:end]
    copies = [body] + [re.sub(r'(<w:bookmark(?:Start|End) w:id=")(\d+)"',
                              lambda m, n=n: f'{m[1]}{int(m[2]) + n * 1_000_000}"',
                              re.sub(r'(<w:bookmarkStart [^>]*w:name=")([^"]*)"', rf'\1\2-copy{n}"', body))
                       for n in range(1, times)]
    return document_xml[:start] + "".join(copies) + document_xml[end:]


def with_main_part_repeated(package, times):
    out = io.BytesIO()
    with zipfile.ZipFile(io.BytesIO(package)) as source, zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as target:
        for item in source.infolist():
            data = source.read(item.filename)
            if item.filename == "word/document.xml":
                data = repeated_body(data.decode(), times).encode()
            target.writestr(item.filename, data)
    return out.getvalue()


def pandoc_package(scale=1, pandoc=None):
    """The package bytes, its main part `scale` bench documents long; None when pandoc is not
    installed."""
    pandoc = pandoc or shutil.which("pandoc")
    if pandoc is None:
        return None
    with tempfile.TemporaryDirectory() as tmp:
        source, target = pathlib.Path(tmp) / "bench.md", pathlib.Path(tmp) / "bench.docx"
        source.write_text(bench_markdown(1))
        subprocess.run([pandoc, "--from=markdown", "--to=docx", "-o", str(target), str(source)], check=True)
        package = target.read_bytes()
    return package if scale == 1 else with_main_part_repeated(package, scale)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--scale", type=int, default=1)
    args = parser.parse_args()
    package = pandoc_package(args.scale)
    if package is None:
        sys.exit("pandoc is not installed")
    pathlib.Path(args.out).write_bytes(package)


if __name__ == "__main__":
    main()
