// Coverage-guided fuzzing of Document.open and what follows it, through the extension module
// itself: the module is linked in as a built-in, an interpreter is embedded, and each input is
// opened and read from Python. A document that opens is also saved and opened again (its body
// text must come back unchanged, and the save must hold every entry that Python's zipfile reads
// from the input, with the same bytes), saved with the core properties stamped (a core properties
// part that parsed must still parse), exported with small limits and read for content controls.
// Anything but a ParseError from opening or from the stamped save, an ExportError from an export
// or control read, or any other exception or difference, aborts the run with the Python traceback. A quarter of the mutations rework a ZIP
// input's end record and central directory as a whole (zip_mutations.h).
#include <Python.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "zip_mutations.h"

extern "C" PyObject* PyInit__quillorchard_docx();
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace {

// Inputs of odd length open under the widest limits the module accepts, so deep nesting is
// reached as well as the default limits' refusals. An input that is not a ZIP archive is the
// text of its parts, stored into one, so that mutations reach the XML past the CRC checks.
constexpr const char* kExercise = R"PY(
import io
import zipfile
from xml.etree import ElementTree

import _quillorchard_docx as qd

WIDEST = {"max_nesting_depth": 256, "max_xml_depth": 4096}

SCALARS = (int, float, str, bytes, bool, type(None))
# A cell's `tables` lists every table below it, so a full walk of nested tables doubles per level:
# each input's walk reads at most this many values.
WALK_BUDGET = 20000

def walk(view, budget):
    if budget[0] <= 0:
        return
    budget[0] -= 1
    if isinstance(view, list):
        for item in view:
            walk(item, budget)
        return
    repr(view)
    # Plain values and methods end the walk: an int's attributes are ints again, without end.
    if isinstance(view, SCALARS) or callable(view):
        return
    for name in dir(view):
        if not name.startswith("_"):
            walk(getattr(view, name), budget)

class Finding(Exception):
    pass

PART_MARK = b"\n@@ "
# A ZIP archive's names are at most 65,535 bytes; a name past this many characters is cut.
LONGEST_NAME = 1024

def as_package(data):
    """The input itself when it starts like a ZIP archive or holds its end record (so the archive
    reader's own refusals stay reachable); else the main part's XML, then any number of parts
    each after a line "@@ {name}", stored uncompressed in a package."""
    if data.startswith(b"PK") or b"PK\x05\x06" in data:
        return data
    chunks = data.split(PART_MARK)
    parts = {"word/document.xml": chunks[0]}
    for chunk in chunks[1:]:
        name, _, body = chunk.partition(b"\n")
        parts[name.decode("utf-8", "replace").replace("\0", "")[:LONGEST_NAME] or "part"] = body
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as archive:
        for name, body in parts.items():
            archive.writestr(name, body)
    return buffer.getvalue()

# Small limits keep each call's own work small; a call they stop refuses with ExportError or
# returns a truncated result.
READS = (
    lambda doc: doc.export_structured(revision_view="accepted", max_blocks=8, max_bytes=4096),
    lambda doc: doc.export_markdown(revision_view="markup", max_blocks=8, max_bytes=4096),
    lambda doc: doc.list_content_controls(max_controls=4, max_bytes=4096),
    lambda doc: doc.find_content_controls({"kind": "tag", "tag": "x"}, max_controls=2),
)

def read_small(doc):
    for read in READS:
        try:
            repr(read(doc))
        except qd.ExportError as error:
            str(error).encode("utf-8")
            # The reads share one source view: a model too large for it refuses them all alike.
            if getattr(error, "failure", {}).get("message", "").startswith("document model too large"):
                return

def zip_entries(data):
    """Every entry Python's zipfile reads, as (name, bytes) in order; None when it reads not all."""
    try:
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            return [(info.filename, archive.read(info)) for info in archive.infolist()]
    except Exception:
        return None

def save_and_reopen(doc, data, limits):
    saved = doc.save()
    reopened = qd.Document.open(saved, limits=limits)
    if reopened.text != doc.text:
        raise Finding(f"body text changed on save and reopen: {doc.text[:200]!r} became {reopened.text[:200]!r}")
    opened = zip_entries(data)
    if opened is not None and zip_entries(saved) != opened:
        raise Finding(f"the save lost or changed entries of {[name for name, _ in opened][:20]!r}")

def core_properties(data):
    """The core properties part of a package, or None."""
    try:
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            return archive.read("docProps/core.xml")
    except Exception:
        return None

def parses(part):
    try:
        ElementTree.fromstring(part)
        return True
    except ElementTree.ParseError:
        return False

def stamp_core_properties(doc, data, limits):
    try:
        saved = doc.save(now="2024-01-02T03:04:05.000Z", update_modified_date=True, modified_by="Zo\u00eb <&> \u4e2d")
    except qd.ParseError as error:
        str(error).encode("utf-8")
        return
    if qd.Document.open(saved, limits=limits).text != doc.text:
        raise Finding("body text changed on a save that stamps the core properties")
    before, after = core_properties(data), core_properties(saved)
    if before is not None and parses(before) and (after is None or not parses(after)):
        raise Finding(f"stamping made the core properties ill-formed: {before[:200]!r} became {after[:200]!r}")

def exercise(data):
    limits = WIDEST if len(data) % 2 else None
    data = as_package(data)
    try:
        doc = qd.Document.open(data, limits=limits)
    except qd.ParseError as error:
        str(error).encode("utf-8")
        return
    repr(doc)
    len(doc)
    doc.text.encode("utf-8")
    budget = [WALK_BUDGET]
    walk([doc.warnings, doc.template_variables, doc.structure(), doc.paragraphs(), doc.tables(),
          doc.sections(), doc.headers(), doc.footers()], budget)
    if len(doc):
        walk(doc.paragraph(0), [WALK_BUDGET])
        walk(doc.paragraph(len(doc) - 1), [WALK_BUDGET])
    read_small(doc)
    save_and_reopen(doc, data, limits)
    stamp_core_properties(doc, data, limits)
)PY";

PyObject* exercise = nullptr;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "open_fuzz: %s\n", what);
  if (PyErr_Occurred()) PyErr_Print();
  std::fflush(stderr);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (PyImport_AppendInittab("_quillorchard_docx", PyInit__quillorchard_docx) < 0) {
    fail("cannot register the module");
  }
  Py_InitializeEx(0);
  PyObject* globals = PyDict_New();
  if (globals == nullptr) fail("cannot make a namespace");
  PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
  PyObject* done = PyRun_String(kExercise, Py_file_input, globals, globals);
  if (done == nullptr) fail("cannot set up the exercise");
  Py_DECREF(done);
  exercise = PyDict_GetItemString(globals, "exercise");
  if (exercise == nullptr) fail("no exercise function");
  Py_INCREF(exercise);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PyObject* bytes = PyBytes_FromStringAndSize(reinterpret_cast<const char*>(data),
                                              static_cast<Py_ssize_t>(size));
  if (bytes == nullptr) fail("cannot make the input bytes");
  PyObject* result = PyObject_CallOneArg(exercise, bytes);
  Py_DECREF(bytes);
  if (result == nullptr) fail("unexpected exception");
  Py_DECREF(result);
  return 0;
}

// A quarter of the mutations are structural ones of a ZIP input, when it has an end record.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned int seed) {
  if (seed % 4 == 0) {
    if (const std::size_t mutated = qo::fuzz::mutate_zip_structure(data, size, max_size, seed / 4)) {
      return mutated;
    }
  }
  return LLVMFuzzerMutate(data, size, max_size);
}
