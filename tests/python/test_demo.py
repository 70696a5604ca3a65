"""The demo of `make demo`: its page lines, and a DOCX path that reaches it whole through make,
whatever characters the path holds."""
import os
import pathlib
import shlex
import shutil
import subprocess
import sys

import pytest

from docx_fixtures import docx, para

CHECKOUT = pathlib.Path(__file__).resolve().parents[2]
DEMO = CHECKOUT / "examples" / "demo.py"


def run_demo(*args):
    return subprocess.run([sys.executable, DEMO, *args], capture_output=True, text=True, check=True).stdout


def section_lines(output):
    return [line for line in output.splitlines() if line.startswith("section ")]


def sect(page_size):
    return f"<w:sectPr>{page_size}</w:sectPr>"


# (page size element of a section, what its line says about the page)
PAGES = [
    ('<w:pgSz w:w="12240" w:h="15840"/>', "12240 x 15840 twips, orientation not stated (portrait by default)"),
    ('<w:pgSz w:w="15840" w:h="12240" w:orient="landscape"/>', "15840 x 12240 twips, orientation landscape"),
    ('<w:pgSz w:w="8.5in" w:h="279.4mm" w:orient="portrait"/>', "12240 x 15840 twips, orientation portrait"),
    ('<w:pgSz w:w="12240" w:orient="Landscape"/>',
     "12240 x (not stated) twips, orientation not stated (portrait by default)"),
    ("", "page size not stated, orientation not stated (portrait by default)"),
]


def test_page_lines_show_whole_twips_and_what_a_missing_orientation_means(tmp_path):
    body = "".join(para(f"page {i}", sect=sect(size)) for i, (size, _) in enumerate(PAGES[:-1]))
    path = tmp_path / "pages.docx"
    path.write_bytes(docx(body + para("last") + sect(PAGES[-1][0])))
    assert section_lines(run_demo(str(path))) == [
        f"section {i}: {page}, 1 paragraph" for i, (_, page) in enumerate(PAGES)]


def test_the_built_in_sample_states_its_pages():
    assert section_lines(run_demo()) == [
        "section 0: 12240 x 15840 twips, orientation not stated (portrait by default), 4 paragraphs",
        "section 1: 15840 x 12240 twips, orientation landscape, 5 paragraphs",
    ]


ODD_NAMES = ["it's a report.docx", "two  spaces.docx", 'say "hi" & $HOME `x`;#.docx', "back\\slash(1).docx"]


def make_demo(docx_path):
    """`make -n demo DOCX=...`: what make would run, without building anything."""
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
    return subprocess.run(["make", "-n", "-C", CHECKOUT, "demo", f"DOCX={docx_path}"],
                          capture_output=True, text=True, env=environment)


@pytest.mark.skipif(shutil.which("make") is None, reason="make is not installed")
@pytest.mark.parametrize("name", ODD_NAMES)
def test_make_demo_passes_the_path_whole(tmp_path, name):
    folder = tmp_path / "a folder"
    folder.mkdir()
    path = folder / name
    path.write_bytes(docx(para("x")))
    made = make_demo(path)
    assert made.returncode == 0, made.stderr
    [command] = [line for line in made.stdout.splitlines() if "examples/demo.py" in line]
    assert shlex.split(command)[-2:] == ["examples/demo.py", str(path)]
    assert "Opened " + str(path) in run_demo(shlex.split(command)[-1])


@pytest.mark.skipif(shutil.which("make") is None, reason="make is not installed")
@pytest.mark.parametrize("name", ["it's missing.docx", "a folder"])
def test_make_demo_refuses_what_is_not_a_readable_file_before_building(tmp_path, name):
    (tmp_path / "a folder").mkdir()
    made = make_demo(tmp_path / name)
    assert made.returncode != 0
    assert f"demo: cannot read {tmp_path / name}: no such readable file" in made.stderr
    assert "cmake" not in made.stdout
