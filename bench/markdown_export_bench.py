"""Markdown export benchmark: Document.export_markdown on a generated 4,000-paragraph package
(formatted runs, lists, 200 tables, links, footnotes), opening included, beside a DOCX-to-GFM
conversion of the same package by the pandoc command when that is installed (it is never a
dependency of the module; without it the engine's time alone is printed).

Both sides are timed as wall-clock time, median of interleaved runs: pandoc runs as its own
process, so CPU time of this process would not count its work. It also prints, in runs of their
own, the peak memory of opening and exporting a package whose main part is eight times the
bench document's, measured in a fresh interpreter, and the time of list_content_controls on the
bench document (which holds no content control) beside the time of its open. The same export
time, beside pandoc's, and peak are printed for a package pandoc itself wrote from Markdown of the
same shape (pandoc_document.py), when pandoc is installed. Peaks are given per MB of main-part XML.

    PYTHONPATH=build-bench/python python3 bench/markdown_export_bench.py [--repeat N]
"""
import argparse
import io
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import pandoc_document  # noqa: E402  (the package pandoc writes)
import read_path_bench as docs  # noqa: E402  (the generated document and its package)

FOOTNOTES_TYPE = "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml"
FOOTNOTE_EVERY = 100  # one footnote reference per 100 body paragraphs (not list items or headings)


PEAK_SCALE = 8  # the main part of the peak-memory run, in bench documents


def with_footnotes(document_xml):
    """The body with a footnote reference appended to every FOOTNOTE_EVERY-th body paragraph, and
    the footnotes part holding the notes."""
    marker = '<w:p><w:pPr><w:pStyle w:val="BodyText"/></w:pPr>'
    pieces = document_xml.split(marker)
    notes = []
    for n in range(1, len(pieces)):
        if n % FOOTNOTE_EVERY == 0:
            note_id = len(notes) + 1
            end = pieces[n].index("</w:p>")
            pieces[n] = (pieces[n][:end] + f'<w:r><w:rPr><w:vertAlign w:val="superscript"/></w:rPr>'
                         f'<w:footnoteReference w:id="{note_id}"/></w:r>' + pieces[n][end:])
            notes.append(f'<w:footnote w:id="{note_id}"><w:p><w:r><w:t xml:space="preserve">'
                         f'{docs.words(n, 8)}</w:t></w:r></w:p></w:footnote>')
    footnotes = (f'<?xml version="1.0" encoding="UTF-8"?><w:footnotes xmlns:w="{docs.W}">'
                 '<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>'
                 '<w:footnote w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/>'
                 f'</w:r></w:p></w:footnote>{"".join(notes)}</w:footnotes>')
    return marker.join(pieces), footnotes, len(notes)


def bench_package(scale=1):
    document_xml, footnotes, note_count = with_footnotes(docs.bench_document_xml(scale))
    base = docs.package(document_xml, docs.styles_xml(20))
    # The shared package plus the footnotes part, its relationship and its content type.
    out = io.BytesIO()
    with zipfile.ZipFile(io.BytesIO(base)) as source, zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as target:
        for item in source.infolist():
            data = source.read(item.filename)
            if item.filename == "[Content_Types].xml":
                data = data.replace(b"</Types>", f'<Override PartName="/word/footnotes.xml" '
                                                 f'ContentType="{FOOTNOTES_TYPE}"/></Types>'.encode())
            elif item.filename == "word/_rels/document.xml.rels":
                data = data.replace(b"</Relationships>", f'<Relationship Id="rIdFootnotes" Type="{docs.R}/footnotes" '
                                                         'Target="footnotes.xml"/></Relationships>'.encode())
            target.writestr(item.filename, data)
        target.writestr("word/footnotes.xml", footnotes)
    return out.getvalue(), note_count


def engine_markdown(data):
    import _quillorchard_docx as qd
    document = qd.Document.open(data)
    # The largest budgets, so that the whole document is exported.
    return document.export_markdown(revision_view="accepted", stories=("body", "footnotes"),
                                    max_blocks=1_000_000, max_bytes=64 * 1024 * 1024)


def pandoc_markdown(pandoc, path):
    out = subprocess.run([pandoc, "--from=docx", "--to=gfm", str(path)], capture_output=True, check=True)
    return out.stdout


def main_part_bytes(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return archive.getinfo("word/document.xml").file_size


def export_peak(path):
    """Peak RSS (KiB) a fresh interpreter adds by opening and exporting the package at `path`."""
    # VmHWM, not ru_maxrss: the latter can carry the parent's peak over a vfork and exec. The
    # module is imported and the package read before the start is taken.
    code = ("import sys;sys.path[:0]=%r;import markdown_export_bench as b;import _quillorchard_docx\n"
            "status=lambda key:int(open('/proc/self/status').read().split(key+':')[1].split()[0])\n"
            "data=open(%r,'rb').read();base=status('VmRSS')\n"
            "b.engine_markdown(data);print(status('VmHWM')-base)"
            % ([str(HERE)] + sys.path, str(path)))
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    return int(out.stdout.split()[-1])


def print_export_peak(name, data, tmp):
    path = pathlib.Path(tmp) / "peak.docx"
    path.write_bytes(data)
    peak, xml = export_peak(path), main_part_bytes(data)
    print(f"peak of open + export_markdown, {name}, main part {PEAK_SCALE} times the bench document "
          f"({xml / 1e6:.1f} MB XML): +{peak / 1024:.0f} MB, {peak / 1024 / (xml / 1e6):.1f} MB per MB of main-part XML",
          flush=True)


def print_engine_beside_pandoc(name, data, pandoc, repeat, tmp):
    path = pathlib.Path(tmp) / "bench.docx"
    path.write_bytes(data)
    times = {"engine": [], "pandoc": []}
    for _ in range(repeat):  # interleaved, so a change in machine load hits both alike
        times["engine"].append(wall_time(lambda: engine_markdown(data)))
        if pandoc is not None:
            times["pandoc"].append(wall_time(lambda: pandoc_markdown(pandoc, path)))
    engine = statistics.median(times["engine"])
    line = f"export_markdown (open + export), {name}: {engine * 1000:.1f} ms"
    if times["pandoc"]:
        other = statistics.median(times["pandoc"])
        line += f" | pandoc docx to gfm: {other * 1000:.1f} ms | ratio {other / engine:.1f}x"
    print(line, flush=True)


def control_read_beside_open(data, repeat):
    """Median times (s) of opening the package and of list_content_controls on it."""
    import _quillorchard_docx as qd
    document = qd.Document.open(data)
    opens, reads = [], []
    for _ in range(repeat):
        opens.append(wall_time(lambda: qd.Document.open(data)))
        reads.append(wall_time(document.list_content_controls))
    return statistics.median(opens), statistics.median(reads)


def wall_time(call):
    start = time.perf_counter()
    call()
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()

    data, note_count = bench_package()
    result = engine_markdown(data)
    print(f"package: {len(data) / 1e6:.2f} MB, {docs.xml_bytes(data) / 1e6:.2f} MB XML, {note_count} footnotes; "
          f"engine Markdown {len(result['markdown'].encode()) / 1e6:.2f} MB, {len(result['anchors'])} anchors, "
          f"truncated {result['truncated']}", flush=True)

    pandoc = shutil.which("pandoc")
    if pandoc is None:
        print("pandoc not installed: engine time only, and no package written by pandoc")
    written = pandoc_document.pandoc_package(1, pandoc) if pandoc is not None else None
    with tempfile.TemporaryDirectory() as tmp:
        print_engine_beside_pandoc("generated package", data, pandoc, args.repeat, tmp)
        if written is not None:
            print_engine_beside_pandoc(f"package written by pandoc ({main_part_bytes(written) / 1e6:.2f} MB main part)",
                                       written, pandoc, args.repeat, tmp)

        open_time, read_time = control_read_beside_open(data, args.repeat)
        print(f"list_content_controls: {read_time * 1000:.1f} ms | open: {open_time * 1000:.1f} ms | "
              f"ratio {read_time / open_time:.2f} of the open", flush=True)

        print_export_peak("generated package", bench_package(PEAK_SCALE)[0], tmp)
        if written is not None:
            print_export_peak("package written by pandoc", pandoc_document.with_main_part_repeated(written, PEAK_SCALE),
                              tmp)


if __name__ == "__main__":
    main()
