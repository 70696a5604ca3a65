"""The user documentation stays true: docs/api.md names every public member with the module's
own signatures and its examples run, on the sample, on every real package of the corpus and on
packages with nothing to show; the example of docs/layout-input.md lays out and renders;
docs/architecture.md names every component with its library and the components it links."""
import importlib.machinery
import json
import pathlib
import re
import sys
import types

import pytest

import _quillorchard_docx as m
import docx_fixtures

CHECKOUT = pathlib.Path(__file__).resolve().parents[2]
API = (CHECKOUT / "docs" / "api.md").read_text(encoding="utf-8")
LAYOUT_INPUT = (CHECKOUT / "docs" / "layout-input.md").read_text(encoding="utf-8")
SLOTS = ("__len__", "__getitem__", "__repr__")


def public_classes():
    return [getattr(m, name) for name in m.__all__
            if isinstance(getattr(m, name), type) and not issubclass(getattr(m, name), BaseException)]


def python_blocks(text):
    return re.findall(r"```python\n(.*?)```", text, re.S)


def test_every_public_name_is_documented():
    missing = [name for name in m.__all__ if f"`{name}" not in API]
    for cls in public_classes():
        members = [name for name in dir(cls) if not name.startswith("_")]
        members += [slot for slot in SLOTS if slot in cls.__dict__]
        missing += [f"{cls.__name__}.{name}" for name in members if f"`{cls.__name__}.{name}" not in API]
    assert missing == []


def test_documented_signatures_are_the_module_s():
    headings = re.findall(r"^### `(?:(\w+)\.)?(\w+)(\(.*?\))`", API, re.M)
    assert len(headings) >= 15
    for owner, name, signature in headings:
        member = getattr(getattr(m, owner), name) if owner else getattr(m, name)
        assert member.__text_signature__.replace("$self, ", "").replace("($self)", "()") == signature, name


def sample_docx():
    sys.path.insert(0, str(CHECKOUT / "examples"))
    try:
        from sample_docx import build_sample_docx
    finally:
        sys.path.remove(str(CHECKOUT / "examples"))
    return build_sample_docx()


@pytest.fixture
def folder(tmp_path, monkeypatch):
    """A folder holding the files the examples read: a report and a picture."""
    (tmp_path / "report.docx").write_bytes(sample_docx())
    blank = m.DisplayList.from_json('{"pages":[{"pageIndex":0,"width":4,"height":4,"primitives":[]}]}')
    (tmp_path / "logo.png").write_bytes(m.Document.open(sample_docx()).render_png(blank).bytes)
    monkeypatch.chdir(tmp_path)
    return tmp_path


API_EXAMPLES = compile("\n".join(python_blocks(API)), "docs/api.md", "exec")
WRITTEN = ("report-edited.docx", "layout.json", "display-list.json", "page-1.png")


def run_api_examples(folder):
    exec(API_EXAMPLES, {})
    for written in WRITTEN:
        assert (folder / written).stat().st_size > 0, written


def test_api_examples_run(folder, capsys):
    run_api_examples(folder)
    assert "Rewritten text" in capsys.readouterr().out


CORPUS = next((p for p in (CHECKOUT.parent / "shared" / "corpus", CHECKOUT.parent.parent / "shared" / "corpus")
               if p.is_dir()), None)
CORPUS_FILES = sorted(CORPUS.rglob("*.docx")) if CORPUS else []


@pytest.mark.skipif(CORPUS is None, reason="shared corpus folder is absent")
@pytest.mark.parametrize("path", CORPUS_FILES, ids=lambda p: str(p.relative_to(CORPUS)))
def test_api_examples_run_on_real_packages(folder, path):
    try:
        m.Document.open_path(path)
    except m.ParseError as error:
        pytest.skip(f"does not open: {error}")
    (folder / "report.docx").write_bytes(path.read_bytes())
    run_api_examples(folder)


# Packages with nothing to show where the examples look, and what the examples say of it besides
# what they say of any empty body.
NOTHING_THERE = {
    "no main part": (docx_fixtures.package({"docProps/app.xml": "<Properties/>"}),
                     ["the body holds no table", "the document has no body"]),
    "an empty body": (docx_fixtures.docx(""), ["the body holds no table"]),
    "tables without cells": (docx_fixtures.docx(docx_fixtures.table([]) + "<w:tbl><w:tr/></w:tbl>"), []),
}
SAID_OF_AN_EMPTY_BODY = ["the body holds no text", "no paragraph of this document can be edited",
                         "the body holds no paragraph", "the body holds no run"]


@pytest.mark.parametrize("case", NOTHING_THERE)
def test_api_examples_say_when_a_step_finds_nothing(folder, capsys, case):
    data, said = NOTHING_THERE[case]
    (folder / "report.docx").write_bytes(data)
    run_api_examples(folder)
    lines = capsys.readouterr().out.splitlines()
    assert [line for line in SAID_OF_AN_EMPTY_BODY + said if line not in lines] == []
    assert ("the body holds no table" in lines) == ("the body holds no table" in said)


def test_layout_input_example_renders_its_text(folder):
    [example] = python_blocks(LAYOUT_INPUT)
    scope = {}
    exec(compile(example, "docs/layout-input.md", "exec"), scope)
    assert scope["layout"].pages == 1
    page = json.loads(scope["layout"].display_list.json)["pages"][0]
    blank = m.DisplayList.from_json(json.dumps({"pages": [{**page, "primitives": []}]}))
    painted = (folder / "page-1.png").read_bytes()
    assert painted[:4] == b"\x89PNG" and painted != scope["doc"].render_png(blank).bytes


def test_the_readme_links_the_documentation():
    readme = (CHECKOUT / "README.md").read_text(encoding="utf-8")
    assert "docs/api.md" in readme and "docs/layout-input.md" in readme


def architecture_rows():
    """folder -> (library, what it may use) from the component table of docs/architecture.md."""
    text = (CHECKOUT / "docs" / "architecture.md").read_text(encoding="utf-8")
    lines = re.search(r"```\n(folder .*?)```", text, re.S).group(1).splitlines()
    uses_at = lines[0].index("may use")
    rows = {}
    for line in lines[1:]:
        if not line[0].isspace():
            folder, library = line.split()[:2]
            rows[folder] = [library, ""]
        rows[folder][1] += " " + line[uses_at:]
    return {folder: (library, set(re.sub(r"\([^)]*\)", "", uses).replace(",", " ").split()) - {"-"})
            for folder, (library, uses) in rows.items()}


def component_links():
    """folder -> the component folders it links, as the layering check reads them from CMake."""
    script = CHECKOUT / "scripts" / "check-layering"
    loader = importlib.machinery.SourceFileLoader("check_layering", str(script))
    layering = types.ModuleType(loader.name)
    loader.exec_module(layering)
    layering.SRC = str(CHECKOUT / "src")  # the script takes its tree from its command line
    return layering.component_folders()


def component_library(folder):
    text = (CHECKOUT / "src" / folder / "CMakeLists.txt").read_text(encoding="utf-8")
    component = re.search(r"qo_add_component\(\s*(\w+)", text)
    return "qo_" + component.group(1) if component else re.search(r"add_library\(\s*(\w+)", text).group(1)


def test_the_architecture_names_every_component_with_its_links():
    links = component_links()
    libraries = {folder: component_library(folder) for folder in links}
    documented = architecture_rows()
    assert {folder: library for folder, (library, _) in documented.items()} == libraries
    assert {folder: uses for folder, (_, uses) in documented.items()} == links


def test_the_architecture_names_every_sub_folder():
    """Each plain sub-folder is named, by its path or as `name/` in its component's row."""
    text = (CHECKOUT / "docs" / "architecture.md").read_text(encoding="utf-8")
    src = CHECKOUT / "src"
    components = component_links()
    plain = [path.relative_to(src).as_posix() for path in src.rglob("*") if path.is_dir()]
    unnamed = [folder for folder in plain if folder not in components and folder not in text
               and not re.search(rf"(?<![\w/]){re.escape(folder.rsplit('/', 1)[-1])}/", text)]
    assert unnamed == []
