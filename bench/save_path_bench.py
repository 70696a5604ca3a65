"""Save benchmark: the read-path bench document saved unedited and after one edit, through the
Python module, beside the reference library doing the same.

The document is the one bench/read_path_bench.py generates (4,000 paragraphs of formatted runs,
lists, links and fields, and 200 tables, per unit of scale); one heading in its middle gets a
paragraph id, so it can be edited. Each side works from a file and writes a file, as a user does:
the engine opens the path, replaces the heading's text (for the edited case) and calls
`save_path`; the reference library, when it is importable (installed in the bench's own
environment, never a dependency of the module), runs `Document(path)`, sets the same paragraph's
text and calls `save(path)`. The engine's save of an already opened document is timed too. For each
case: the CPU time of the process and the elapsed time, medians of interleaved runs, so other load
on the machine hits every case alike.

    PYTHONPATH=build-bench/python python3 bench/save_path_bench.py [--scale N] [--repeat N]
"""
import argparse
import io
import pathlib
import statistics
import sys
import tempfile
import time
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
NOW = "2024-01-01T00:00:00.000Z"
W14 = "http://schemas.microsoft.com/office/word/2010/wordml"
EDITED_ID = "0BE0D17E"
LIMITS = {"max_paragraphs": 10_000_000}


def with_edited_heading(document):
    """The document with a paragraph id on the heading in its middle, declared on the root as word
    processors declare it."""
    marker = '<w:p><w:pPr><w:pStyle w:val="Heading'
    at = -1
    for _ in range(document.count(marker) // 2 + 1):
        at = document.index(marker, at + 1)
    document = f'{document[:at]}<w:p w14:paraId="{EDITED_ID}">{document[at + len("<w:p>"):]}'
    return document.replace("<w:document ", f'<w:document xmlns:w14="{W14}" ', 1)


def engine_save(source, target, edit):
    import _quillorchard_docx as qd
    doc = qd.Document.open_path(source, limits=LIMITS)
    if edit:
        doc.replace_text(EDITED_ID, "Rewritten heading")
    doc.save_path(target, now=NOW)


def reference_save(source, target, edit, index):
    import docx
    doc = docx.Document(source)
    if edit:
        doc.paragraphs[index].text = "Rewritten heading"
    doc.save(target)


def reference_index(source):
    """The edited heading's place among the reference library's paragraphs."""
    import docx
    doc = docx.Document(source)
    return next(i for i, p in enumerate(doc.paragraphs) if p._p.get(f"{{{W14}}}paraId") == EDITED_ID)


def entries(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return [(info.filename, archive.read(info)) for info in archive.infolist()]


def cpu_and_elapsed_seconds(work):
    cpu, elapsed = time.process_time(), time.perf_counter()
    work()
    return time.process_time() - cpu, time.perf_counter() - elapsed


def main():
    import _quillorchard_docx as qd
    import read_path_bench

    parser = argparse.ArgumentParser()
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("--repeat", type=int, default=7)
    args = parser.parse_args()

    try:
        import docx  # noqa: F401
        has_reference = True
    except ImportError:
        has_reference = False
        print("reference library not installed: engine numbers only")

    folder = pathlib.Path(tempfile.mkdtemp(prefix="save-bench-"))
    source, target = folder / "bench.docx", folder / "saved.docx"
    document = with_edited_heading(read_path_bench.bench_document_xml(args.scale))
    source.write_bytes(read_path_bench.package(document, read_path_bench.styles_xml(20)))
    opened = qd.Document.open_path(source, limits=LIMITS)
    edited = qd.Document.open_path(source, limits=LIMITS)
    edited.replace_text(EDITED_ID, "Rewritten heading")
    assert entries(opened.save()) == entries(source.read_bytes()), "an unedited save changed an entry"
    assert qd.Document.open(edited.save(), limits=LIMITS).paragraph(EDITED_ID).text == "Rewritten heading"

    cases = {
        "engine save": lambda: opened.save(now=NOW),
        "engine edited save": lambda: edited.save(now=NOW),
        "engine open+save": lambda: engine_save(source, target, False),
        "engine open+edit+save": lambda: engine_save(source, target, True),
    }
    if has_reference:
        index = reference_index(source)
        cases["reference open+save"] = lambda: reference_save(source, target, False, index)
        cases["reference open+edit+save"] = lambda: reference_save(source, target, True, index)
    results = {name: [] for name in cases}
    for _ in range(args.repeat):  # interleaved, so a change in machine load hits every case alike
        for name, work in cases.items():
            results[name].append(cpu_and_elapsed_seconds(work))

    print(f"bench document x{args.scale}: {source.stat().st_size / 1e6:.2f} MB package")
    for column, label in ((0, "CPU"), (1, "elapsed")):
        medians = {name: statistics.median(times[column] for times in runs) for name, runs in results.items()}
        print(f"  {label}: " + ", ".join(f"{name} {seconds * 1000:.1f} ms" for name, seconds in medians.items()))
        if has_reference:
            pairs = (("reference open+save", "engine save"), ("reference open+edit+save", "engine edited save"),
                     ("reference open+save", "engine open+save"), ("reference open+edit+save", "engine open+edit+save"))
            print("    " + ", ".join(f"{reference} / {engine} {medians[reference] / medians[engine]:.1f}x"
                                     for reference, engine in pairs))


if __name__ == "__main__":
    sys.path.insert(0, str(HERE))
    main()
