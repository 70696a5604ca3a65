"""Document.layout, register_font, register_image and render_png, with the Layout and Png results."""
import json
import os
import pathlib
import re
import struct
import sys
import threading
import time
import zlib

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para

DEJAVU = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
WHITE = (255, 255, 255, 255)


@pytest.fixture
def doc():
    return m.Document.open(docx(para("Hello")))


def page_list(width, height, *primitives, **members):
    page = {"pageIndex": 0, "width": width, "height": height, "primitives": list(primitives), **members}
    return m.DisplayList.from_json(json.dumps({"pages": [page]}))


def decode_png(data):
    """(width, height, rows of RGBA tuples) of an 8-bit RGBA PNG without interlace; checks the
    header and the chunk layout on the way."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks = 8, []
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert crc == zlib.crc32(kind + body)
        chunks.append((kind, body))
        at += 12 + length
    kinds = [kind for kind, _ in chunks]
    assert kinds[0] == b"IHDR" and kinds[-1] == b"IEND" and set(kinds[1:-1]) == {b"IDAT"}
    width, height, depth, colour, compression, filtering, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    assert (depth, colour, compression, filtering, interlace) == (8, 6, 0, 0, 0)
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride, rows, previous = width * 4, [], bytearray(width * 4)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            else:
                assert kind == 0
        rows.append([tuple(row[i:i + 4]) for i in range(0, stride, 4)])
        previous = row
    return width, height, rows


def png_size(data):
    return struct.unpack(">II", data[16:24])


# Rendering.

def test_blank_page_is_white_and_deterministic(doc):
    png = doc.render_png(page_list(40, 30))
    width, height, rows = decode_png(png.bytes)
    assert (width, height) == (40, 30)
    assert all(pixel == WHITE for row in rows for pixel in row)
    assert png.skipped_images == 0
    assert repr(png) == f"Png(bytes={len(png)}, skipped_images=0)"
    assert png.bytes == doc.render_png(page_list(40, 30)).bytes
    assert png.bytes is not png.bytes

    letter = doc.render_png(page_list(816, 1056))
    assert png_size(letter.bytes) == (816, 1056)
    assert letter.bytes == m.Document.open(docx(para("Other"))).render_png(page_list(816, 1056)).bytes
    assert png_size(doc.render_png(page_list(816.2, 10)).bytes) == (817, 10)


@pytest.mark.parametrize("width, height, message", [
    (16385, 1024, "requested render is 16385x1024px, exceeds the 16384px per-side cap; lower the page dimensions"),
    (1024, 16385, "requested render is 1024x16385px, exceeds the 16384px per-side cap; lower the page dimensions"),
    (4097, 4097, "requested render is 4097x4097px, exceeds the 16777216-pixel allocation cap; lower the page dimensions"),
    (1e40, 20.5, "requested render is 4294967295x21px, exceeds the 16384px per-side cap; lower the page dimensions"),
    (0, 10, "page width must be finite and positive"),
    (-5, 10, "page width must be finite and positive"),
    (10, 0, "page height must be finite and positive"),
])
def test_page_size_refusals(doc, width, height, message):
    with pytest.raises(m.RenderError) as raised:
        doc.render_png(page_list(width, height))
    assert str(raised.value) == message


def test_largest_pages_render(doc):
    assert m.MAX_PIXMAP_DIM == 16384 and m.MAX_PIXMAP_PIXELS == 16777216
    assert png_size(doc.render_png(page_list(16384, 1024)).bytes) == (16384, 1024)
    assert png_size(doc.render_png(page_list(4096, 4096)).bytes) == (4096, 4096)


class Unprintable:
    def __index__(self):
        raise ValueError("no index")

    def __str__(self):
        raise KeyError("no text")


def test_page_argument(doc):
    one = page_list(10, 10)
    with pytest.raises(m.RenderError, match="^page ordinal 1 is out of range$"):
        doc.render_png(one, 1)
    for page, shown in [(-1, "-1"), (None, "None"), ("0", "0"), (1.0, "1.0"), (2 ** 64, str(2 ** 64))]:
        with pytest.raises(IndexError) as raised:
            doc.render_png(one, page)
        assert str(raised.value) == f"page index {shown} out of range"
    with pytest.raises(KeyError, match="no text"):
        doc.render_png(one, Unprintable())
    assert png_size(doc.render_png(one, page=False).bytes) == (10, 10)
    with pytest.raises(m.RenderError, match="^page ordinal 0 is out of range$"):
        doc.render_png(m.DisplayList.from_json('{"pages":[]}'))
    with pytest.raises(TypeError, match="display_list"):
        doc.render_png(one.json)
    with pytest.raises(TypeError):
        doc.render_png()


def test_background(doc):
    _, _, rows = decode_png(doc.render_png(page_list(6, 4, background="rgba(255,0,0,0.5)")).bytes)
    assert {pixel for row in rows for pixel in row} == {(255, 127, 127, 255)}
    with pytest.raises(m.RenderError, match="^bad color: #12$"):
        doc.render_png(page_list(6, 4, background="#12"))


def test_borders_behind_and_in_front(doc):
    rect = {"kind": "rect", "x": 0, "y": 0, "w": 20, "h": 20, "fill": "#0000ff"}

    def border(z_order):
        side = {"width": 4, "color": "#ff0000", "style": "solid"}
        record = {"x": 2, "y": 2, "w": 16, "h": 16, "top": side, "left": side, "bottom": side, "right": side}
        return [dict(record, zOrder=z_order)] if z_order else [record]

    for z_order, colour in [("back", (0, 0, 255, 255)), ("front", (255, 0, 0, 255)), (None, (255, 0, 0, 255))]:
        _, _, rows = decode_png(doc.render_png(page_list(20, 20, rect, pageBorders=border(z_order))).bytes)
        assert rows[2][10] == colour, z_order


# Layout.

def test_layout_of_an_empty_envelope(doc):
    layout = doc.layout('{"measured": []}')
    assert layout.json == doc.layout({"measured": []}).json
    assert layout.json.startswith('{"pageSize":{"w":816.0,"h":1056.0},"pages":[')
    assert '"headers"' not in layout.json and '"footers"' not in layout.json
    assert layout.pages == len(layout) == 1
    assert repr(layout) == "Layout(pages=1)"
    assert layout.to_dict()["pageSize"] == {"w": 816.0, "h": 1056.0}
    first, second = layout.display_list, layout.display_list
    assert first is not second and first.json == second.json
    assert first.contract_version is None
    # The page the builder makes for an empty page with the default margins.
    assert first.json == (
        '{"pages":[{"pageIndex":0,"width":816,"height":1056,"contentBounds":{"x":96,"y":96,"width":624,'
        '"height":864},"columnBounds":[{"x":96,"y":96,"width":624,"height":864}],"primitives":[]}]}')
    assert png_size(doc.render_png(first).bytes) == (816, 1056)
    assert doc.layout('[[]]').json == layout.json
    assert doc.layout('{"measured": [], "extra": {"x": [1]}}').json == layout.json
    assert doc.layout('{"measured": [], "options": {"contractVersion": 3}}').display_list.contract_version is None


def test_layout_reads_nothing_of_the_document():
    envelope = '{"measured": []}'
    empty = m.Document.open(docx(""))
    assert empty.layout(envelope).json == m.Document.open(docx(para("a" * 500))).layout(envelope).json


def test_layout_paints_a_shape_block(doc):
    block = {"kind": "shape", "id": 3, "shapeType": "r",
             "geometryPath": [{"type": "move", "x": 0.5, "y": 1}, {"type": "line", "x": 0.5, "y": 0}],
             "stroke": {"color": "#ff0000"}, "width": 20, "height": 10, "children": []}
    layout = doc.layout({"measured": [{"block": block, "measure": {"kind": "shape", "width": 20, "height": 10}}]})
    primitives = layout.display_list.to_dict()["pages"][0]["primitives"]
    assert primitives == [{"kind": "shape", "x": 96, "y": 96, "w": 20, "h": 10,
                           "geometryPath": [{"type": "move", "x": 106, "y": 106},
                                            {"type": "line", "x": 106, "y": 96}],
                           "stroke": {"color": "#ff0000", "width": 1}, "decorative": True, "blockId": 3,
                           "strokePaint": {"color": "#ff0000"}}]
    _, _, rows = decode_png(doc.render_png(layout.display_list).bytes)
    assert rows[100][106][0] == 255 and rows[100][106][1] < 128  # the red stroke

    # A path that outlines nothing paints no shape, and the page still renders.
    del block["geometryPath"][1]
    layout = doc.layout({"measured": [{"block": block, "measure": {"kind": "shape", "width": 20, "height": 10}}]})
    assert layout.display_list.to_dict()["pages"][0]["primitives"] == []
    doc.render_png(layout.display_list)


def nested(depth):
    """The envelope, "measured", one item, its block and its runs make five containers; arrays
    stand where a run belongs. (Unknown members are skipped without counting their depth.)"""
    return ('{"measured":[{"measure":{"kind":"pageBreak"},"block":{"kind":"paragraph","id":1,"runs":[' +
            "[" * (depth - 5) + "]" * (depth - 5) + "]}}]}")


@pytest.mark.parametrize("envelope, exception, start", [
    ('{"options": {}}', ValueError, "invalid layout input: missing field `measured`"),
    ('{"measured": []} x', ValueError, "invalid layout input: trailing characters"),
    ('{"measured": [], "measured": []}', ValueError, "invalid layout input: duplicate field `measured`"),
    ("[]", ValueError, "invalid layout input: invalid length 0, expected struct Input with 2 elements"),
    ("5", ValueError, "invalid layout input: invalid type: integer `5`, expected struct Input"),
    ({"measured": [float("nan")]}, ValueError, "invalid layout input: "),
    ("\ud800", ValueError, "invalid layout input: lone leading surrogate in hex escape"),
    (nested(127), ValueError, "invalid layout input: invalid type: sequence, expected variant identifier"),
    (nested(128), ValueError, "invalid layout input: recursion limit exceeded"),
    ({"measured": [], "options": {"pageSize": {"w": 100, "h": 100}}}, m.LayoutError,
     "invalid: layoutDocument: page size and margins yield no content area"),
])
def test_layout_errors(doc, envelope, exception, start):
    with pytest.raises(exception) as raised:
        doc.layout(envelope)
    assert str(raised.value).startswith(start), str(raised.value)


def test_layout_arguments(doc):
    with pytest.raises(TypeError, match="is not JSON serializable"):
        doc.layout(object())
    with pytest.raises(TypeError):
        doc.layout()
    with pytest.raises(TypeError):
        doc.layout("{}", "{}")


# Files.

@pytest.mark.parametrize("make", [
    lambda doc: (doc.layout('{"measured": []}'), lambda result: result.json.encode()),
    lambda doc: (doc.render_png(page_list(3, 2)), lambda result: result.bytes),
])
def test_write(doc, make, tmp_path):
    result, content = make(doc)
    target = tmp_path / "out"
    target.write_bytes(b"previous content " * 1000)
    assert result.write(str(target)) is None
    assert target.read_bytes() == content(result)
    result.write(tmp_path / "path-object")
    assert (tmp_path / "path-object").read_bytes() == content(result)
    with pytest.raises(FileNotFoundError):
        result.write(tmp_path / "missing" / "out")
    with pytest.raises(IsADirectoryError):
        result.write(tmp_path)
    with pytest.raises(TypeError):
        result.write(b"out")
    with pytest.raises(TypeError):
        result.write()
    assert target.read_bytes() == content(result)


@pytest.mark.skipif(os.geteuid() == 0, reason="root writes into read-only folders")
def test_a_failed_write_leaves_the_existing_file(doc, tmp_path):
    target = tmp_path / "out.png"
    target.write_bytes(b"kept")
    tmp_path.chmod(0o500)
    try:
        with pytest.raises(PermissionError):
            doc.render_png(page_list(3, 2)).write(target)
    finally:
        tmp_path.chmod(0o700)
    assert target.read_bytes() == b"kept"


def test_results_cannot_be_made_or_changed(doc):
    layout = doc.layout('{"measured": []}')
    png = doc.render_png(layout.display_list)
    for cls in (m.Layout, m.Png):
        with pytest.raises(TypeError):
            cls()
    for result, member in [(layout, "pages"), (layout, "json"), (png, "bytes"), (png, "skipped_images")]:
        with pytest.raises(AttributeError):
            setattr(result, member, 1)


# Registration.

def sfnt_tables(data):
    (count,) = struct.unpack(">H", data[4:6])
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag.decode("latin-1")] = data[offset:offset + length]
    return tables


def sfnt(tables):
    """A font file holding `tables` (tag -> bytes)."""
    tags = sorted(tables)
    directory, body = b"", b""
    offset = 12 + 16 * len(tags)
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag.encode("latin-1"), 0, offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return struct.pack(">IHHHH", 0x00010000, len(tags), 0, 0, 0) + directory + body


@pytest.fixture(scope="module")
def dejavu():
    if not DEJAVU.exists():
        pytest.skip("DejaVu Sans is not installed")
    return DEJAVU.read_bytes()


@pytest.fixture(scope="module")
def small_font(dejavu):
    """The three tables registration requires, and nothing else: cheap to register many times."""
    tables = sfnt_tables(dejavu)
    return sfnt({tag: tables[tag] for tag in ("head", "hhea", "OS/2")})


def test_register_font(doc, dejavu):
    text = {"kind": "text", "text": "a", "x": 0, "baselineY": 10, "width": 10, "color": "#000000"}
    bold = page_list(20, 20, dict(text, font="700 12px DejaVu Sans"))
    # Without a registered face text is skipped.
    assert decode_png(doc.render_png(bold).bytes)[2] == decode_png(doc.render_png(page_list(20, 20)).bytes)[2]
    assert doc.register_font("  DejaVu Sans  ", dejavu, bold=True) == 0
    _, _, rows = decode_png(doc.render_png(bold).bytes)
    assert any(pixel[0] < 128 for row in rows[:11] for pixel in row[:10])
    assert doc.register_font("DejaVu Sans", dejavu) == 1


def test_register_font_refusals(doc, dejavu, small_font):
    tables = sfnt_tables(dejavu)
    without = lambda *tags: sfnt({tag: data for tag, data in tables.items() if tag not in tags})
    short_os2 = sfnt(dict(tables, **{"OS/2": tables["OS/2"][:77]}))
    cases = [
        ("f", os.urandom(200), ValueError, "font parse error: "),
        ("   ", small_font, ValueError, "font family is empty"),
        ("\u2003\u00a0", small_font, ValueError, "font family is empty"),
        ("f", without("OS/2"), ValueError, "font is missing required table OS/2"),
        ("f", without("head", "OS/2"), ValueError, "font is missing required table head"),
        ("f", short_os2, ValueError, "font is missing required table OS/2"),
        ("f", bytes(33554433), m.RenderError, "font exceeds 33554432 bytes"),
        ("f", bytes(33554432), ValueError, "font parse error: "),
    ]
    for family, data, exception, start in cases:
        with pytest.raises(exception) as raised:
            doc.register_font(family, data)
        assert str(raised.value).startswith(start), (family, str(raised.value))
    assert doc.register_font("f", small_font) == 0  # nothing above was kept
    for name, value in [("family", b"f"), ("data", bytearray(small_font)), ("bold", 1), ("italic", None)]:
        arguments = {"family": "f", "data": small_font, "bold": False, "italic": False, name: value}
        with pytest.raises(TypeError, match=name):
            doc.register_font(arguments.pop("family"), arguments.pop("data"), **arguments)


def test_font_face_cap(doc, small_font):
    assert [doc.register_font(f"family {i % 3}", small_font) for i in range(256)][-1] == 255
    with pytest.raises(m.RenderError, match="^more than 256 font faces$"):
        doc.register_font("f", small_font)
    with pytest.raises(m.RenderError, match="^font exceeds 33554432 bytes$"):
        doc.register_font("f", bytes(33554433))


def one_pixel_png(rgba):
    raw = b"\x00" + bytes(rgba)
    chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body +
                                struct.pack(">I", zlib.crc32(kind + body)))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


BLUE_PIXEL = one_pixel_png((0, 0, 255, 255))


def image(rel_id="rId9"):
    return {"kind": "image", "relId": rel_id, "x": 0, "y": 0, "w": 10, "h": 10}


def test_register_image_refusals(doc):
    cases = [
        (("rId5", b"x"), {"scope": "footer"}, ValueError,
         "scope must be body, header_footer, footnotes, or endnotes, not footer"),
        (("rId5", b"x"), {"scope": "FOOTER"}, ValueError,
         "scope must be body, header_footer, footnotes, or endnotes, not footer"),
        (("rId5", b"x"), {"scope": "header_footer"}, ValueError,
         "the header_footer scope needs the part's relationship id"),
        (("", b"x"), {}, ValueError, "image relationship id is empty"),
        (("", bytes(33554433)), {}, m.RenderError, "image exceeds 33554432 bytes"),
        (("rId5", bytes(33554433)), {"scope": "nowhere"}, ValueError, "scope must be"),
    ]
    for args, kwargs, exception, start in cases:
        with pytest.raises(exception) as raised:
            doc.register_image(*args, **kwargs)
        assert str(raised.value).startswith(start), str(raised.value)
    assert doc.register_image(" ", b"x") is None
    assert doc.register_image("rId5", b"x", scope="Header_Footer", part="") is None
    for args, kwargs, name in [(("rId5", bytearray(b"x")), {}, "data"), ((5, b"x"), {}, "rel_id"),
                               (("rId5", b"x"), {"scope": None}, "scope"), (("rId5", b"x"), {"part": 1}, "part")]:
        with pytest.raises(TypeError, match=name):
            doc.register_image(*args, **kwargs)


def test_image_cap_and_replacement(doc):
    for i in range(256):
        doc.register_image(f"rId{i}", b"x")
    with pytest.raises(m.RenderError, match="^more than 256 images$"):
        doc.register_image("rId256", b"x")
    doc.register_image("rId9", BLUE_PIXEL)  # an existing key is replaced even when the registry is full
    png = doc.render_png(page_list(10, 10, image()))
    assert png.skipped_images == 0
    assert decode_png(png.bytes)[2][5][5] == (0, 0, 255, 255)


def test_images_resolve_in_their_scope(doc):
    three = page_list(10, 10, image(), image(), image())
    assert doc.render_png(three).skipped_images == 3
    doc.register_image("rId9", BLUE_PIXEL)
    assert doc.render_png(three).skipped_images == 0

    header = page_list(10, 30, header={"rId": "rId2", "kind": "header", "y": 0, "height": 24,
                                       "primitives": [image()]})
    other = m.Document.open(docx(para("x")))
    other.register_image("rId9", BLUE_PIXEL)
    other.register_image("rId9", BLUE_PIXEL, scope="header_footer", part="rId3")
    assert other.render_png(header).skipped_images == 1
    other.register_image("rId9", BLUE_PIXEL, scope="Header_Footer", part="rId2")
    assert other.render_png(header).skipped_images == 0

    endnotes = page_list(10, 30, noteAreas=[{"kind": "endnote", "separatorPrimitives": [], "primitives": [image()]}])
    footnotes = page_list(10, 30, noteAreas=[{"separatorPrimitives": [image()], "primitives": []}])
    notes = m.Document.open(docx(para("x")))
    notes.register_image("rId9", BLUE_PIXEL, scope="footnotes")
    assert (notes.render_png(endnotes).skipped_images, notes.render_png(footnotes).skipped_images) == (1, 0)
    notes.register_image("rId9", BLUE_PIXEL, scope="ENDNOTES")
    assert notes.render_png(endnotes).skipped_images == 0


# Threads and references.

def busy_page():
    """A page that takes a while to paint, within its painting allowance: full-page rectangles."""
    rect = {"kind": "rect", "x": 0, "y": 0, "w": 4096, "h": 4096, "fill": "#10203040"}
    return page_list(4096, 4096, *([rect] * 20))


def test_registration_during_a_render_is_refused(doc, small_font):
    busy, outcome = busy_page(), {}

    def render():
        outcome["png"] = doc.render_png(busy)

    thread = threading.Thread(target=render)
    thread.start()
    refusals = 0
    while thread.is_alive():
        try:
            doc.register_font("f", small_font)
        except RuntimeError as error:
            assert str(error) == "Already borrowed"
            refusals += 1
        time.sleep(0.001)
    thread.join()
    assert refusals > 0 and png_size(outcome["png"].bytes) == (4096, 4096)


def test_renders_and_layouts_run_side_by_side(doc):
    busy, results, ticks = busy_page(), [], []
    threads = [threading.Thread(target=lambda: results.append(doc.render_png(busy).bytes)) for _ in range(2)]
    threads += [threading.Thread(target=lambda: results.append(doc.layout('{"measured": []}').json))
                for _ in range(2)]
    for thread in threads:
        thread.start()
    while any(thread.is_alive() for thread in threads):
        ticks.append(1)  # this thread keeps running while the others paint
        time.sleep(0.001)
    for thread in threads:
        thread.join()
    assert len(results) == 4 and len(set(results)) == 2
    assert len(ticks) > 10


def test_reference_counts_return(doc):
    one = page_list(2, 2)
    before = [sys.getrefcount(cls) for cls in (m.Layout, m.DisplayList, m.Png)]
    for _ in range(10_000):
        layout = doc.layout('{"measured": []}')
        layout.display_list.json
        doc.render_png(one).bytes
    del layout
    assert [sys.getrefcount(cls) for cls in (m.Layout, m.DisplayList, m.Png)] == before
