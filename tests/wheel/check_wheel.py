"""Installs a repaired wheel into a fresh virtual environment and uses the module there, with no
library path set, no PYTHONPATH and the working directory outside the checkout: the module must
work with the shared libraries the wheel carries, none of them loaded from the system instead.

Usage: check_wheel.py WHEEL
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import venv

# A face to paint text with (fonts-dejavu-core, which scripts/bootstrap installs).
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
# Libraries the build links that the repaired wheel must carry rather than take from the system.
CARRIED = ("libicuuc", "libharfbuzz", "libcrypto", "libpng16", "libjpeg", "libtiff", "libwebp", "libgif")

INSIDE = r"""
import pathlib, sys

def mapped_libraries():
    paths = set()
    for line in pathlib.Path("/proc/self/maps").read_text().splitlines():
        fields = line.split(maxsplit=5)
        if len(fields) == 6 and ".so" in fields[5]:
            paths.add(fields[5])
    return paths

before = mapped_libraries()
import _quillorchard_docx as qd
site = pathlib.Path(sys.prefix).resolve()
assert pathlib.Path(qd.__file__).resolve().is_relative_to(site), qd.__file__

# Opening, text painting and the PNG encoder use the carried libraries.
doc = qd.Document.open(pathlib.Path(sys.argv[1]).read_bytes())
assert doc.text, "the sample has text"
doc.register_font("DejaVu Sans", pathlib.Path(sys.argv[2]).read_bytes())
run = {"kind": "text", "text": "Wheel", "fontFamily": "DejaVu Sans", "fontSize": 12}
line = {"headRun": 0, "headChar": 0, "tailRun": 0, "tailChar": 5, "width": 40, "ascent": 15, "descent": 4,
        "lineHeight": 19}
layout = doc.layout({"measured": [{"block": {"kind": "paragraph", "id": 1, "runs": [run]},
                                   "measure": {"kind": "paragraph", "lines": [line], "totalHeight": 19}}],
                     "options": {"pageSize": {"w": 80, "h": 40}, "margins": {"top": 8, "right": 8, "bottom": 8,
                                                                              "left": 8}}})
page = doc.render_png(layout.display_list)
blank = qd.DisplayList.from_json('{"pages":[{"pageIndex":0,"width":80,"height":40,"primitives":[]}]}')
assert page.bytes.startswith(b"\x89PNG") and page.bytes != doc.render_png(blank).bytes

# The carried copies serve the module: none of them is loaded from the system as well.
def stem(name):
    return name.split("-")[0].split(".so")[0]

libs = pathlib.Path(qd.__file__).parent / "quillorchard_docx.libs"
carried = {stem(path.name) for path in libs.iterdir()} if libs.is_dir() else set()
assert set(sys.argv[3:]) <= carried, f"the wheel carries {sorted(carried)}"
outside = [path for path in sorted(mapped_libraries() - before) if not pathlib.Path(path).resolve().is_relative_to(site)]
assert not [path for path in outside if stem(pathlib.Path(path).name) in carried], outside
print(f"wheel: {qd.__file__} imports, opens and renders with the libraries it carries")
"""


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    wheel = pathlib.Path(argv[1]).resolve()
    checkout = pathlib.Path(__file__).resolve().parents[2]
    sys.path.insert(0, str(checkout / "examples"))
    from sample_docx import build_sample_docx

    with tempfile.TemporaryDirectory(prefix="wheel-check-") as tmp:
        tmp = pathlib.Path(tmp)
        env_dir = tmp / "env"
        venv.create(env_dir, with_pip=True)
        python = env_dir / "bin" / "python"
        subprocess.run([python, "-m", "pip", "install", "-q", "--no-index", "--no-deps", wheel], check=True)
        sample = tmp / "sample.docx"
        sample.write_bytes(build_sample_docx())
        environment = {key: value for key, value in os.environ.items() if not key.startswith("PYTHON")}
        environment["LD_LIBRARY_PATH"] = ""
        subprocess.run([python, "-c", INSIDE, sample, FONT, *CARRIED],
                       check=True, cwd=tmp, env=environment)
    print(f"wheel: {wheel.name} ({wheel.stat().st_size} bytes) passed")


if __name__ == "__main__":
    main(sys.argv)
