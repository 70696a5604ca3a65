"""Small-budget benchmark: what a call with the smallest budgets costs on a small hostile package,
each call in a fresh interpreter that opens the package first. Prints the time of the call and
the peak RSS it adds above the opened document (VmHWM after the call minus VmHWM after the open).

Packages (from linear_cost_inputs.py):
- 160,000 pairs of nested block content controls, each pair around one short paragraph (about
  125 KB zipped, 32 MB of XML);
- 450,000 sections of one empty paragraph each (about 50 KB zipped).

Calls: list_content_controls(max_controls=1, max_bytes=1024), and export_structured and
export_markdown with max_blocks=1, max_bytes=1024 in each revision view. The goal for the
listing on the controls package is under 2 s and under 300 MB above the opened document.

    PYTHONPATH=build-bench/python python3 bench/small_budget_bench.py [--scale F] [--calls SUBSTRING]
"""
import argparse
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent

PACKAGES = [
    ("160,000 nested block control pairs", "nested_block_controls", 160_000),
    ("450,000 one-paragraph sections", "one_line_sections", 450_000),
]

SMALL = "max_blocks=1, max_bytes=1024"
CALLS = ["list_content_controls(max_controls=1, max_bytes=1024)"] + [
    f"{method}(revision_view={view!r}, {SMALL})"
    for method in ("export_structured", "export_markdown") for view in ("markup", "accepted", "original")]

# Runs in the fresh interpreter: builds and opens the package, then times the call.
PROBE = """
import sys, time
sys.path.insert(0, {here!r})
import linear_cost_inputs as inputs, _quillorchard_docx as qd

def peak_mb():
    for line in open('/proc/self/status'):
        if line.startswith('VmHWM:'):
            return int(line.split()[1]) / 1024

data = inputs.{builder}({count})
doc = qd.Document.open(data)
del data
opened = peak_mb()
start = time.perf_counter()
try:
    doc.{call}
    outcome = 'returned'
except qd.ExportError as error:
    outcome = 'refused: ' + str(error)
print(time.perf_counter() - start, peak_mb() - opened, outcome)
"""


def measure(builder, count, call):
    code = PROBE.format(here=str(HERE), builder=builder, count=count, call=call)
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    seconds, added, outcome = out.stdout.strip().split(" ", 2)
    return float(seconds), float(added), outcome


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scale", type=float, default=1.0, help="multiplies every package's count")
    parser.add_argument("--calls", default="", help="runs only the calls whose text holds this")
    args = parser.parse_args()
    for name, builder, count in PACKAGES:
        count = max(1, int(count * args.scale))
        print(f"{name} (N={count}):")
        for call in CALLS:
            if args.calls not in call:
                continue
            seconds, added, outcome = measure(builder, count, call)
            print(f"  {call}: {seconds:.2f} s, +{added:.0f} MB, {outcome[:90]}")


if __name__ == "__main__":
    main()
