"""Linear-cost benchmark: calls on packages whose one construct repeats N times, each timed at N and
at 2N (CPU time, median of a few runs, opening excluded). A cost linear in N shows a ratio near 2;
the calls pass a limit of 1, which should stop the work early, so the times stay small. The same
call without a limit is timed at 2N beside it, to show what the limit of 1 saves.

Cases (the packages come from linear_cost_inputs.py):
- list_content_controls(max_controls=1) on one-row tables whose row is wrapped in a content control;
- list_content_controls(max_controls=1) on comments that each hold one block content control;
- list_content_controls(max_controls=1) on paragraphs that each hold one inline content control;
- list_content_controls(max_controls=1) on pairs of nested block content controls around one
  paragraph each;
- export_structured and export_markdown (max_blocks=1, max_bytes=1024) on one paragraph that N
  comment ranges overlap.
It also prints the peak RSS of a fresh interpreter that opens a small package of many paragraphs
(490,000 empty list paragraphs; 500,000 of one run; 500,000 empty ones marked as inserted) and
exports it as Markdown with revision_view="markup", max_blocks=1, max_bytes=1024, and whether the
export was refused.

    PYTHONPATH=build-bench/python python3 bench/linear_cost_bench.py [--scale F] [--repeat N]
"""
import argparse
import statistics
import subprocess
import sys
import time
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import linear_cost_inputs as inputs  # noqa: E402
import _quillorchard_docx as qd  # noqa: E402

SMALL = {"max_blocks": 1, "max_bytes": 1024}
LARGE = {"max_blocks": 1000000, "max_bytes": 67108864}


def list_controls(max_controls):
    def call(doc):
        try:
            doc.list_content_controls(max_controls=max_controls, max_bytes=67108864)
        except qd.ExportError:
            pass  # more controls than the limit: the call refuses, which is what is timed
    return call


def export(method, limits):
    return lambda doc: getattr(doc, method)(revision_view="accepted", **limits)


# (name, package builder, N, the call with a limit of 1, the call without a limit)
CASES = [
    ("row controls, list_content_controls(max_controls=1)", inputs.row_controls, 20_000, list_controls(1),
     list_controls(1000000)),
    ("comment controls, list_content_controls(max_controls=1)", inputs.comment_controls, 16_000, list_controls(1),
     list_controls(1000000)),
    ("inline controls, list_content_controls(max_controls=1)", inputs.inline_controls, 20_000, list_controls(1),
     list_controls(1000000)),
    ("nested block control pairs, list_content_controls(max_controls=1)", inputs.nested_block_controls, 10_000,
     list_controls(1), list_controls(1000000)),
    ("overlapping comment ranges, export_structured", inputs.overlapping_comments, 32_000,
     export("export_structured", SMALL), export("export_structured", LARGE)),
    ("overlapping comment ranges, export_markdown", inputs.overlapping_comments, 32_000,
     export("export_markdown", SMALL), export("export_markdown", LARGE)),
    ("empty list paragraphs, export_markdown", inputs.empty_list_paragraphs, 100_000,
     export("export_markdown", SMALL), export("export_markdown", LARGE)),
]


def timed(call, doc, repeat):
    times = []
    for _ in range(repeat):
        start = time.process_time()
        call(doc)
        times.append(time.process_time() - start)
    return statistics.median(times)


PEAK_CASES = [
    ("490,000 empty list paragraphs", "empty_list_paragraphs", 490_000),
    ("500,000 paragraphs of one run", "one_run_paragraphs", 500_000),
    ("500,000 empty paragraphs marked inserted", "inserted_paragraphs", 500_000),
]


def peak_of_export(builder, count):
    """(package bytes, peak RSS in MB, outcome) of a fresh interpreter that opens the package
    `builder(count)` makes and exports it as Markdown in the markup view with limits of 1."""
    code = ("import sys;sys.path.insert(0,%r)\n"
            "import linear_cost_inputs as inputs, _quillorchard_docx as qd\n"
            "data=inputs.%s(%d)\n"
            "doc=qd.Document.open(data)\n"
            "try:\n"
            " doc.export_markdown(revision_view='markup',max_blocks=1,max_bytes=1024);outcome='exported'\n"
            "except qd.ExportError as error:\n"
            " outcome='refused: '+str(error)\n"
            "print(len(data), int(open('/proc/self/status').read().split('VmHWM:')[1].split()[0]), outcome)"
            % (str(HERE), builder, count))
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    size, peak, outcome = out.stdout.strip().split(" ", 2)
    return int(size), int(peak) / 1024, outcome


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scale", type=float, default=1.0, help="multiplies every N")
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    for name, build, count, call, unlimited in CASES:
        count = max(1, int(count * args.scale))
        seconds = []
        for n in (count, 2 * count):
            doc = qd.Document.open(build(n))
            seconds.append(timed(call, doc, args.repeat))
        whole = timed(unlimited, doc, args.repeat)
        ratio = seconds[1] / seconds[0] if seconds[0] > 0 else float("nan")
        print(f"{name}: N={count} {seconds[0]:.3f} s, 2N {seconds[1]:.3f} s, ratio {ratio:.2f}; "
              f"without a limit at 2N {whole:.3f} s")
    for name, builder, count in PEAK_CASES:
        size, peak, outcome = peak_of_export(builder, count)
        print(f"{name} ({size // 1000} KB), open + export_markdown(markup, limits 1): peak {peak:.0f} MB, {outcome}")


if __name__ == "__main__":
    main()
