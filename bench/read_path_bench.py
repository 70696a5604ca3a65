"""Read-path benchmark: opening packages and reading their text through the Python module.

Cases, each timed as CPU time of the process (median of interleaved runs, so other load on the
machine counts little) and, where the reference reader is importable (installed in the bench's own
environment, never a dependency of the module), beside it in the same run with the ratio:
- a generated document like one converted from Markdown (paragraphs, runs with and without
  formatting, lists, tables, a few fields and links): open plus every paragraph and cell text, and,
  each side in a fresh process that has opened a small package first, the peak RSS added while
  opening and reading and the RSS the open document still holds afterwards;
- the styles-heavy packages: a generated one with a large styles part and a small body, and the
  corpus packages whose styles part passes 400 KB;
- a package of 40 pictures that do not compress (20 MB), half of them stored: open plus text, and
  the peak and held RSS as for the bench document;
- the shared corpus, every package opened once per pass in a fresh process (first opens only);
- 16 opens and reads of the bench document on 1 and on 8 threads (elapsed time), on threads
  started for each run and on threads kept from run to run; the machine's load average is
  printed beside it, as other work on the machine slows the threaded run, and so is the
  speed-up of 16 hashing tasks that never hold the interpreter lock, the most 8 threads give
  on this machine at that moment;
- a small package of 490,000 empty numbered paragraphs: the peak RSS its open adds.

    PYTHONPATH=build-bench/python python3 bench/read_path_bench.py [--scale N] [--repeat N]
"""
import argparse
import concurrent.futures
import gc
import hashlib
import io
import os
import pathlib
import statistics
import subprocess
import sys
import time
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = next((p for p in (HERE.parent.parent / "shared" / "corpus", HERE.parent.parent.parent / "shared" / "corpus")
               if p.is_dir()), HERE.parent.parent / "shared" / "corpus")
W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PR = "http://schemas.openxmlformats.org/package/2006/relationships"
CT = "http://schemas.openxmlformats.org/package/2006/content-types"
WML = "application/vnd.openxmlformats-officedocument.wordprocessingml"

WORDS = ("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho "
         "sigma tau upsilon phi chi psi omega the quick brown fox jumps over a lazy dog").split()


def words(seed, count):
    return " ".join(WORDS[(seed * 7 + i * 3) % len(WORDS)] for i in range(count))


def text_run(text, props=""):
    rpr = f"<w:rPr>{props}</w:rPr>" if props else ""
    return f'<w:r>{rpr}<w:t xml:space="preserve">{text}</w:t></w:r>'


def body_paragraph(i):
    runs = [text_run(words(i, 14)), text_run(words(i + 1, 3), "<w:b/>"), text_run(words(i + 2, 12)),
            text_run(words(i + 3, 2), '<w:rStyle w:val="VerbatimChar"/>'), text_run(words(i + 4, 16)),
            text_run(words(i + 5, 2), "<w:i/>"), text_run(words(i + 6, 10) + ".")]
    if i % 25 == 0:
        runs.insert(3, f'<w:hyperlink r:id="rIdLink"><w:r><w:rPr><w:rStyle w:val="Hyperlink"/></w:rPr>'
                       f"<w:t>{words(i, 2)}</w:t></w:r></w:hyperlink>")
    if i % 200 == 0:
        runs.append('<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve">'
                    ' PAGE </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>'
                    '<w:r><w:t>1</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>')
    return f'<w:p><w:pPr><w:pStyle w:val="BodyText"/></w:pPr>{"".join(runs)}</w:p>'


def list_paragraph(i):
    return (f'<w:p><w:pPr><w:pStyle w:val="Compact"/><w:numPr><w:ilvl w:val="{i % 2}"/>'
            f'<w:numId w:val="1"/></w:numPr></w:pPr>{text_run(words(i, 9))}'
            f'{text_run(words(i + 1, 2), "<w:b/><w:i/>")}{text_run(words(i + 2, 6))}</w:p>')


def table(t):
    cell = '<w:tc><w:tcPr><w:tcW w:w="2400" w:type="dxa"/></w:tcPr><w:p><w:pPr><w:pStyle w:val="Compact"/>' \
           '<w:jc w:val="left"/></w:pPr>{}</w:p></w:tc>'
    rows = []
    for r in range(8):
        props = "<w:b/>" if r == 0 else ""
        rows.append("<w:tr>" + "".join(cell.format(text_run(words(t + r + c, 4), props)) for c in range(4)) + "</w:tr>")
    return ('<w:tbl><w:tblPr><w:tblStyle w:val="Table"/><w:tblW w:w="0" w:type="auto"/>'
            '<w:tblLook w:firstRow="1" w:lastRow="0" w:firstColumn="0" w:lastColumn="0" w:noHBand="0" w:noVBand="0"/>'
            '</w:tblPr><w:tblGrid>' + '<w:gridCol w:w="2400"/>' * 4 + "</w:tblGrid>" + "".join(rows) + "</w:tbl>")


def bench_document_xml(scale):
    parts = []
    for i in range(4000 * scale):
        if i % 100 == 0:
            parts.append(f'<w:p><w:pPr><w:pStyle w:val="Heading{1 + i // 100 % 3}"/></w:pPr>{text_run(words(i, 5))}</w:p>')
        parts.append(list_paragraph(i) if i % 10 in (3, 4, 5) else body_paragraph(i))
        if i % 20 == 19:
            parts.append(table(i))
    body = "".join(parts) + '<w:sectPr><w:pgSz w:w="12240" w:h="15840"/></w:sectPr>'
    return f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document xmlns:w="{W}" xmlns:r="{R}"><w:body>{body}</w:body></w:document>'


def styles_xml(count):
    styles = ['<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>']
    for i in range(count):  # chains of up to five styles, as real style sheets have
        based = f'<w:basedOn w:val="S{i - 1}"/>' if i % 4 else '<w:basedOn w:val="Normal"/>'
        styles.append(f'<w:style w:type="paragraph" w:customStyle="1" w:styleId="S{i}"><w:name w:val="Style {i}"/>{based}'
                      f'<w:pPr><w:spacing w:before="{i % 240}" w:after="120"/><w:ind w:left="{i % 720}"/></w:pPr>'
                      f'<w:rPr><w:rFonts w:ascii="Font{i % 9}" w:hAnsi="Font{i % 9}"/><w:sz w:val="{18 + i % 10}"/>'
                      f'<w:color w:val="{i % 0xFFFFFF:06X}"/></w:rPr></w:style>')
    return f'<?xml version="1.0" encoding="UTF-8"?><w:styles xmlns:w="{W}">{"".join(styles)}</w:styles>'


NUMBERING = (f'<?xml version="1.0" encoding="UTF-8"?><w:numbering xmlns:w="{W}"><w:abstractNum w:abstractNumId="0">'
             '<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="bullet"/><w:lvlText w:val="&#8226;"/></w:lvl>'
             '<w:lvl w:ilvl="1"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%2."/></w:lvl>'
             '</w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>')


def package(document, styles, pictures=()):
    """A package of the main part, styles and numbering; `pictures` adds media parts (bytes, each
    stored or deflated as its flag says) that relationships rIdPicture0, rIdPicture1 ... name."""
    buffer = io.BytesIO()
    picture_relationships = "".join(f'<Relationship Id="rIdPicture{i}" Type="{R}/image" Target="media/picture{i}.png"/>'
                                    for i in range(len(pictures)))
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("[Content_Types].xml",
                         f'<?xml version="1.0"?><Types xmlns="{CT}"><Default Extension="rels" ContentType='
                         '"application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" '
                         'ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>'
                         f'<Override PartName="/word/document.xml" ContentType="{WML}.'
                         f'document.main+xml"/><Override PartName="/word/styles.xml" ContentType="{WML}.styles+xml"/>'
                         f'<Override PartName="/word/numbering.xml" ContentType="{WML}.numbering+xml"/></Types>')
        archive.writestr("_rels/.rels", f'<?xml version="1.0"?><Relationships xmlns="{PR}"><Relationship Id="rId1" '
                                        f'Type="{R}/officeDocument" Target="word/document.xml"/></Relationships>')
        archive.writestr("word/_rels/document.xml.rels",
                         f'<?xml version="1.0"?><Relationships xmlns="{PR}">'
                         f'<Relationship Id="rIdStyles" Type="{R}/styles" Target="styles.xml"/>'
                         f'<Relationship Id="rIdNumbering" Type="{R}/numbering" Target="numbering.xml"/>'
                         f'<Relationship Id="rIdLink" Type="{R}/hyperlink" Target="https://example.com/" '
                         f'TargetMode="External"/>{picture_relationships}</Relationships>')
        archive.writestr("word/document.xml", document)
        archive.writestr("word/styles.xml", styles)
        archive.writestr("word/numbering.xml", NUMBERING)
        for i, (data, stored) in enumerate(pictures):
            archive.writestr(f"word/media/picture{i}.png", data, zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED)
    return buffer.getvalue()


def picture_paragraph(i):
    """A paragraph of a caption and an inline picture showing media part rIdPicture{i}."""
    a = "http://schemas.openxmlformats.org/drawingml/2006/main"
    pic = "http://schemas.openxmlformats.org/drawingml/2006/picture"
    wp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"
    return (f'<w:p>{text_run(f"Picture {i}")}<w:r><w:drawing><wp:inline xmlns:wp="{wp}"><wp:extent cx="914400" '
            f'cy="914400"/><wp:docPr id="{i + 1}" name="Picture {i}"/><a:graphic xmlns:a="{a}"><a:graphicData '
            f'uri="{pic}"><pic:pic xmlns:pic="{pic}"><pic:nvPicPr><pic:cNvPr id="{i + 1}" name="picture{i}.png"/>'
            f'<pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed="rIdPicture{i}"/><a:stretch><a:fillRect/>'
            '</a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="914400" cy="914400"/>'
            '</a:xfrm><a:prstGeom prst="rect"/></pic:spPr></pic:pic></a:graphicData></a:graphic></wp:inline>'
            '</w:drawing></w:r></w:p>')


def pictures_package(count, size):
    """A short document showing `count` pictures of `size` bytes each that do not compress, as
    photographs do; every other one is stored, the rest deflated, as writers do either."""
    import random
    generator = random.Random(7)
    pictures = [(generator.randbytes(size), i % 2 == 0) for i in range(count)]
    body = "".join(picture_paragraph(i) for i in range(count))
    document = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document xmlns:w="{W}" xmlns:r="{R}">'
                f'<w:body>{body}<w:sectPr/></w:body></w:document>')
    return package(document, styles_xml(5), pictures)


LIMITS = {"max_paragraphs": 10_000_000}


def open_engine(data):
    import _quillorchard_docx as qd
    return qd.Document.open(data, limits=LIMITS)


def text_of_engine(doc):
    total = sum(len(p.text) for p in doc.paragraphs())
    for t in doc.tables():
        for row in t.rows:
            for cell in row.cells:
                total += len(cell.text)
    return total


def open_reference(data):
    import docx
    return docx.Document(io.BytesIO(data))


def text_of_reference(doc):
    total = sum(len(p.text) for p in doc.paragraphs)
    for t in doc.tables:
        for row in t.rows:
            for cell in row.cells:
                total += len(cell.text)
    return total


def read_engine(data):
    return text_of_engine(open_engine(data))


def read_reference(data):
    return text_of_reference(open_reference(data))


READERS = {"engine": read_engine, "reference": read_reference}
OPENERS = {"engine": (open_engine, text_of_engine), "reference": (open_reference, text_of_reference)}


def run_child(code):
    """Runs `code` in a fresh interpreter that can import this bench and the module; its last
    printed line, split into words."""
    prelude = "import sys;sys.path[:0]=%r;import read_path_bench as b\n" % ([str(HERE)] + sys.path)
    out = subprocess.run([sys.executable, "-c", prelude + code], capture_output=True, text=True, check=True)
    return out.stdout.split("\n")[-2].split()


def child_memory(reader, path, read_text=True, limits=None):
    """(peak, held) RSS in KiB that a fresh interpreter adds by opening the package at `path` (and
    reading its text): the peak while doing so and what stays while the document is alive.
    The reader first opens and reads a one-picture package, so what any first open brings in
    once per process (the module's code pages, the reader's lazy imports) is not counted."""
    # VmHWM, not ru_maxrss: the latter can carry the parent's peak over a vfork and exec.
    code = ("import _quillorchard_docx\n"
            "try:\n import docx\nexcept ImportError:\n pass\n"
            "status=lambda key:int(open('/proc/self/status').read().split(key+':')[1].split()[0])\n"
            "opener,text_of=b.OPENERS[%r]\n"
            "text_of(opener(b.pictures_package(1, 10)))\n"
            "b.LIMITS=b.LIMITS if %r is None else %r\n"
            "data=open(%r,'rb').read();base=status('VmRSS')\n"
            "doc=opener(data)\n"
            "%s\n"
            "print(status('VmHWM')-base, status('VmRSS')-base)"
            % (reader, limits, limits, str(path), "text_of(doc)" if read_text else ""))
    peak, held = run_child(code)
    return int(peak), int(held)


def timed(reader, packages, repeat):
    times = []
    for _ in range(repeat):
        start = time.process_time()
        for data in packages:
            reader(data)
        times.append(time.process_time() - start)
    return times


def xml_bytes(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return sum(i.file_size for i in archive.infolist() if i.filename.endswith(".xml"))


def interleaved(readers, repeat, measure):
    """The median of `measure(reader)` for each reader, run in turn `repeat` times, so a change in
    machine load hits every reader alike. The runs start from a collected heap: the reference
    reader's documents hold reference cycles, freed only when the collector runs, and the garbage
    an earlier case left would otherwise decide whether this case's memory is reused or taken
    fresh from the system, page by page, for both readers."""
    gc.collect()
    results = {reader: [] for reader in readers}
    for _ in range(repeat):
        for reader in readers:
            results[reader].append(measure(reader))
    return {reader: statistics.median(values) for reader, values in results.items()}


def ratio_text(medians):
    if len(medians) != 2:
        return ""
    return f" | ratio {medians['reference'] / medians['engine']:.1f}x"


def run_case(name, packages, readers, repeat, memory_path=None):
    mb = sum(xml_bytes(p) for p in packages) / 1e6
    medians = interleaved(readers, repeat, lambda reader: timed(READERS[reader], packages, 1)[0])
    line = f"{name}: {mb:.2f} MB XML"
    for reader in readers:
        line += f" | {reader} {medians[reader] * 1000:.1f} ms ({mb / medians[reader]:.1f} MB/s)"
    print(line + ratio_text(medians), flush=True)
    if memory_path is not None:
        line = f"{name}, RSS above start, each in a fresh process:"
        for reader in readers:
            peak, held = child_memory(reader, memory_path)
            line += f" | {reader} peak +{peak / 1024:.1f} MB, held after open and reading +{held / 1024:.1f} MB"
        print(line, flush=True)


def corpus_paths():
    if not CORPUS.is_dir():
        return []
    return [p for p in sorted(CORPUS.rglob("*")) if p.is_file() and p.suffix != ".md"]


def opens(reader, data):
    try:
        READERS[reader](data)
        return True
    except Exception:
        return False


def first_opens(reader, paths):
    """CPU seconds a fresh interpreter spends opening and reading each package once, in total and
    for its median package (imports and start-up not counted)."""
    code = ("import time,statistics\n"
            "paths=%r\n"
            "import _quillorchard_docx\n"
            "if %r=='reference':\n import docx\n"
            "datas=[open(p,'rb').read() for p in paths];times=[]\n"
            "for data in datas:\n"
            " start=time.process_time();b.READERS[%r](data);times.append(time.process_time()-start)\n"
            "print(sum(times), statistics.median(times))"
            % ([str(p) for p in paths], reader, reader))
    total, median = run_child(code)
    return float(total), float(median)


def corpus_case(readers, repeat):
    paths = corpus_paths()
    if not paths:
        return
    both = [p for p in paths if all(opens(reader, p.read_bytes()) for reader in readers)]
    runs = {reader: [] for reader in readers}
    for _ in range(repeat):
        for reader in readers:
            runs[reader].append(first_opens(reader, both))
    totals = {reader: statistics.median(t for t, _ in values) for reader, values in runs.items()}
    line = f"corpus, first opens ({len(both)} of {len(paths)} packages both readers open)"
    for reader in readers:
        median_file = statistics.median(m for _, m in runs[reader])
        line += f" | {reader} {totals[reader] * 1000:.1f} ms, median file {median_file * 1000:.2f} ms"
    print(line + ratio_text(totals), flush=True)


def styles_heavy_case(generated, readers, repeat):
    packages = [("generated styles-heavy package", generated)]
    for path in corpus_paths():
        try:
            with zipfile.ZipFile(path) as archive:
                size = archive.getinfo("word/styles.xml").file_size
        except (KeyError, zipfile.BadZipFile):
            continue
        if size > 400_000:
            packages.append((f"{path.parent.name}/{path.name} ({size // 1000} KB styles)", path.read_bytes()))
    for name, data in packages:
        run_case(name, [data], readers, repeat)


def hash_blocks(block):
    """A task that never holds the interpreter lock: hashing a 1 MiB block 40 times."""
    for _ in range(40):
        hashlib.sha256(block).digest()


def threads_case(document, repeat):
    """Elapsed seconds for 16 opens and reads of the document on 1 and on 8 threads, beside the
    same for 16 hashing tasks that release the interpreter lock throughout: how far 8 threads
    of plain computation outrun one on this machine at this moment, which bounds the first.
    The engine's tasks run twice: on threads started for each run, and on threads started once
    before any run. A thread's first open takes fresh pages for the whole document, as the
    allocator gives a thread's memory back when it ends, so the first figure also counts that
    cost for each of the 8 threads (against one on 1 thread) and the second counts the opens and
    reads alone, as in a program that keeps its pool."""
    block = bytes(1 << 20)
    kept = {threads: concurrent.futures.ThreadPoolExecutor(threads) for threads in (1, 8)}

    def on_new_threads(threads, task, argument):
        with concurrent.futures.ThreadPoolExecutor(threads) as pool:
            list(pool.map(task, [argument] * 16))

    def on_kept_threads(threads, task, argument):
        list(kept[threads].map(task, [argument] * 16))
    tasks = {"engine": (on_new_threads, read_engine, document),
             "engine, threads kept": (on_kept_threads, read_engine, document),
             "hashing": (on_new_threads, hash_blocks, block)}

    def run(case):
        name, threads = case
        on_threads, task, argument = tasks[name]
        start = time.perf_counter()
        on_threads(threads, task, argument)
        return time.perf_counter() - start
    try:
        for threads in kept:  # every kept thread started and warm before the first timed run
            on_kept_threads(threads, read_engine, document)
        medians = interleaved([(name, threads) for name in tasks for threads in (1, 8)], repeat, run)
    finally:
        for pool in kept.values():
            pool.shutdown()
    load = ", ".join(f"{x:.1f}" for x in os.getloadavg())
    speed_up = {name: medians[(name, 1)] / medians[(name, 8)] for name in tasks}
    print(f"bench document, 16 opens and reads: engine 1 thread {medians[('engine', 1)] * 1000:.0f} ms, "
          f"8 threads {medians[('engine', 8)] * 1000:.0f} ms | speed-up {speed_up['engine']:.1f}x; "
          f"on threads kept from run to run 1 thread {medians[('engine, threads kept', 1)] * 1000:.0f} ms, "
          f"8 threads {medians[('engine, threads kept', 8)] * 1000:.0f} ms | speed-up "
          f"{speed_up['engine, threads kept']:.1f}x; 16 hashing tasks without the interpreter lock: "
          f"speed-up {speed_up['hashing']:.1f}x (load average {load} on {os.cpu_count()} processors)", flush=True)


def empty_numbered_xml(count):
    paragraph = '<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr></w:p>'
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document xmlns:w="{W}" xmlns:r="{R}">'
            f"<w:body>{paragraph * count}</w:body></w:document>")


def empty_numbered_case(readers, tmp):
    path = pathlib.Path(tmp) / "numbered.docx"
    path.write_bytes(package(empty_numbered_xml(490_000), styles_xml(0)))
    line = f"490,000 empty numbered paragraphs ({path.stat().st_size // 1000} KB package), open with default limits:"
    for reader in readers:
        peak, held = child_memory(reader, path, read_text=False, limits={})
        line += f" | {reader} peak +{peak / 1024:.0f} MB, held +{held / 1024:.0f} MB"
    print(line, flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--write", help="also write the generated bench document here")
    args = parser.parse_args()

    readers = ["engine"]
    try:
        import docx  # noqa: F401
        readers.append("reference")
    except ImportError:
        print("reference reader not installed: engine numbers only")

    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        document = package(bench_document_xml(args.scale), styles_xml(20))
        doc_path = pathlib.Path(tmp) / "bench.docx"
        doc_path.write_bytes(document)
        if args.write:
            pathlib.Path(args.write).write_bytes(document)
        run_case(f"bench document x{args.scale}", [document], readers, args.repeat, doc_path)
        styles_heavy = package(bench_document_xml(0).replace("<w:body>", "<w:body>" + body_paragraph(1)),
                               styles_xml(1000))
        styles_heavy_case(styles_heavy, readers, args.repeat * 4)
        pictures = pictures_package(40, 500_000)
        pictures_path = pathlib.Path(tmp) / "pictures.docx"
        pictures_path.write_bytes(pictures)
        run_case("40 pictures of 500 KB, half stored", [pictures], readers, args.repeat * 2, pictures_path)
        corpus_case(readers, args.repeat)
        threads_case(document, args.repeat)
        empty_numbered_case(readers, tmp)


if __name__ == "__main__":
    sys.path.insert(0, str(HERE))
    main()
