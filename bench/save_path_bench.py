"""Save benchmark: an unedited save of the read-path bench document through the Python module.

The document is the one bench/read_path_bench.py generates (4,000 paragraphs of formatted runs,
lists, links and fields, and 200 tables, per unit of scale). For each side: the CPU time of the
process and the elapsed time, medians of interleaved runs, so other load on the machine hits every
side alike. CPU time adds up the engine's compression threads; elapsed time is what a caller waits.
The engine is timed saving an opened document and opening plus saving; the reference library, when
it is importable (installed in the bench's own environment, never a dependency of the module), is
timed opening plus saving, which is the least it does to save a package.

    PYTHONPATH=build-bench/python python3 bench/save_path_bench.py [--scale N] [--repeat N]
"""
import argparse
import io
import pathlib
import statistics
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
NOW = "2024-01-01T00:00:00.000Z"


def save_engine(data, opened=None):
    import _quillorchard_docx as qd
    doc = opened if opened is not None else qd.Document.open(data, limits={"max_paragraphs": 10_000_000})
    return doc.save(now=NOW)


def save_reference(data):
    import docx
    out = io.BytesIO()
    docx.Document(io.BytesIO(data)).save(out)
    return out.getvalue()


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

    data = read_path_bench.package(read_path_bench.bench_document_xml(args.scale), read_path_bench.styles_xml(20))
    opened = qd.Document.open(data, limits={"max_paragraphs": 10_000_000})
    saved = save_engine(data, opened)
    assert saved == save_engine(data, opened), "two saves of one document differ"
    # A saved package reopens with the same paragraphs.
    assert qd.Document.open(saved).paragraph_ids == opened.paragraph_ids

    cases = {"engine save": lambda: save_engine(data, opened), "engine open+save": lambda: save_engine(data)}
    if has_reference:
        cases["reference open+save"] = lambda: save_reference(data)
    results = {name: [] for name in cases}
    for _ in range(args.repeat):  # interleaved, so a change in machine load hits every case alike
        for name, work in cases.items():
            results[name].append(cpu_and_elapsed_seconds(work))

    print(f"bench document x{args.scale}: {len(data) / 1e6:.2f} MB package, {len(saved) / 1e6:.2f} MB saved")
    for column, label in ((0, "CPU"), (1, "elapsed")):
        medians = {name: statistics.median(times[column] for times in runs) for name, runs in results.items()}
        print(f"  {label}: " + ", ".join(f"{name} {seconds * 1000:.1f} ms" for name, seconds in medians.items()))
        if has_reference:
            reference = medians["reference open+save"]
            print(f"    ratio reference open+save / engine save: {reference / medians['engine save']:.1f}x, "
                  f"/ engine open+save: {reference / medians['engine open+save']:.1f}x")


if __name__ == "__main__":
    sys.path.insert(0, str(HERE))
    main()
