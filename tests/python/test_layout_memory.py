"""Document.layout in bounded memory: a long flow of paragraphs is laid out with its peak a few
times its text, and an envelope past the layout's own size limit is refused before anything is
read or allocated for it. Memory is measured in a child process, from just before the call."""
import os
import subprocess
import sys
import textwrap

import pytest

ASAN = "asan" in os.environ.get("LD_PRELOAD", "")
LIMIT = 268_435_456

# Lays out the envelope named by its arguments and prints the outcome, the envelope's length and
# how far the resident memory rose during the call (the peak is reset just before it).
PEAK_GROWTH = textwrap.dedent("""
    import sys
    import _quillorchard_docx as m
    from docx_fixtures import docx, para

    def paragraph(i):
        text = f"Paragraph {i} of the long document."
        return ('{"block": {"kind": "paragraph", "id": %d, "runs": [{"kind": "text", "text": "%s", '
                '"fontSize": 12}]}, "measure": {"kind": "paragraph", "lines": [{"headRun": 0, '
                '"headChar": 0, "tailRun": 0, "tailChar": %d, "width": 300.5, "ascent": 12, '
                '"descent": 3, "lineHeight": 18}], "totalHeight": 18}}') % (i, text, len(text))

    def envelope(kind, size):
        if kind == "paragraphs":
            return '{"measured": [' + ", ".join(paragraph(i) for i in range(size)) + ']}'
        if kind == "accented":  # `size` characters, each of two bytes in UTF-8
            return '{"measured": [], "note": "' + "\u00e9" * (size - 28) + '"}'
        return '{"measured": []' + " " * (size - 16) + "}"

    def resident(key):
        for line in open("/proc/self/status"):
            if line.startswith(key + ":"):
                return int(line.split()[1]) * 1024

    doc = m.Document.open(docx(para("x")))
    doc.layout('{"measured": []}')  # first-call costs of the module and the thread stay out
    text = envelope(sys.argv[1], int(sys.argv[2]))
    with open("/proc/self/clear_refs", "w") as peak:
        peak.write("5")
    before = resident("VmRSS")
    try:
        print(f"pages={doc.layout(text).pages}")
    except m.LayoutError as error:
        print(error)
    print(len(text), resident("VmHWM") - before, resident("VmHWM"))
""")

MIB = 1 << 20
GIB = 1 << 30
REFUSAL = "invalid: layout input exceeds 268435456 bytes"
CASES = [
    # The fault's shape: 100,000 one-line paragraphs, 33 MB of JSON, took 36 times their text.
    ("100,000 one-line paragraphs", "paragraphs", 100_000, "pages=2084", lambda length: 10 * length),
    ("an envelope as long as the limit", "blank", LIMIT, "pages=1", lambda length: 64 * MIB),
    ("an envelope one byte past the limit", "blank", LIMIT + 1, REFUSAL, lambda length: 16 * MIB),
    # Its UTF-8 form would be twice as long: it is refused by its characters, never encoded.
    ("a str one character past the limit", "accented", LIMIT + 1, REFUSAL, lambda length: 16 * MIB),
]


@pytest.mark.skipif(ASAN, reason="the sanitizer's own memory would be counted")
@pytest.mark.skipif(not os.access("/proc/self/clear_refs", os.W_OK), reason="the peak cannot be reset here")
@pytest.mark.parametrize("case, kind, size, outcome, bound", CASES, ids=[c[0] for c in CASES])
def test_layout_peak_stays_within_its_bound(case, kind, size, outcome, bound):
    done = subprocess.run([sys.executable, "-c", PEAK_GROWTH, kind, str(size)], capture_output=True,
                          text=True, env=dict(os.environ, PYTHONPATH=os.pathsep.join(sys.path)), timeout=300)
    assert done.returncode == 0, done.stderr
    printed, sizes = done.stdout.splitlines()
    length, growth, peak = map(int, sizes.split())
    assert printed == outcome
    assert growth < bound(length), f"{case}: the peak rose {growth / MIB:.0f} MiB for {length / MIB:.0f} MiB of text"
    assert peak < GIB, f"{case}: the process peaked at {peak / MIB:.0f} MiB"
