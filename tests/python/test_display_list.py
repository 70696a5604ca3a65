"""DisplayList: adopting display lists from JSON, the normalised text, dictionaries and files."""
import json
import os
import pathlib
import re

import pytest

import _quillorchard_docx as m

DL = m.DisplayList


def with_primitive(primitive):
    return '{"pages":[{"pageIndex":0,"width":1,"height":1,"primitives":[%s]}]}' % primitive


def refused(text):
    with pytest.raises(ValueError) as raised:
        DL.from_json(text)
    message = str(raised.value)
    match = re.fullmatch(r"invalid display list: (.*) at line 1 column \d+", message)
    assert match, message
    return match.group(1)


def test_empty_display_list():
    d = DL.from_json('{"pages":[]}')
    assert d.json == '{"pages":[]}'
    assert len(d) == 0 and d.primitives == 0 and d.contract_version is None
    assert repr(d) == "DisplayList(pages=0, primitives=0)"


@pytest.mark.parametrize("text", ['{"contractVersion": 7, "pages": [], "x": 1}', "[7,[]]"])
def test_contract_version_and_forms(text):
    d = DL.from_json(text)
    assert d.json == '{"contractVersion":7,"pages":[]}'
    assert d.contract_version == 7


def test_envelope_errors():
    with pytest.raises(ValueError, match=r"^invalid display list: missing field `pages` at line 1 column 2$"):
        DL.from_json("{}")
    assert refused('{"contractVersion":-1,"pages":[]}') == "invalid value: integer `-1`, expected u32"
    assert refused('{"contractVersion":1.0,"pages":[]}') == "invalid type: floating point `1.0`, expected u32"
    assert refused("[7]") == "invalid length 1, expected struct DisplayList with 2 elements"
    with pytest.raises(TypeError, match="text"):
        DL.from_json(b"{}")
    with pytest.raises(TypeError):
        DL.from_json()
    with pytest.raises(TypeError):
        DL()


def test_a_page_comes_back_normalised():
    d = DL.from_json(
        '{"contractVersion":7,"pages":[{"width":816.0,"pageIndex":0,"height":1056,"primitives":'
        '[{"kind":"rect","x":1,"y":2.5,"w":3,"h":4.0,"fill":"#ff0000"}],"columnBounds":[],'
        '"sectionId":null,"bogus":[1,2]}]}')
    assert d.json == (
        '{"contractVersion":7,"pages":[{"pageIndex":0,"width":816.0,"height":1056,"primitives":'
        '[{"kind":"rect","x":1,"y":2.5,"w":3,"h":4.0,"fill":"#ff0000"}]}]}')
    assert len(d) == 1 and d.primitives == 1
    assert repr(d) == "DisplayList(pages=1, primitives=1)"


@pytest.mark.parametrize("page, message", [
    ('{"pageIndex":0.0,"width":1,"height":1,"primitives":[]}', "invalid type: floating point `0.0`, expected u64"),
    ("[0,816,1056]", "invalid length 10, expected struct DisplayPage with 16 elements"),
    ('{"pageIndex":0,"height":1}', "missing field `width`"),
    ('{"pageIndex":0,"width":1,"height":1,"primitives":[],"noteAreas":null}',
     "invalid type: null, expected a sequence"),
    ("[0,1,1,null,[],null,null,null,null,null,[],null,[],null,null,[],1]", "trailing characters"),
])
def test_page_errors(page, message):
    assert refused('{"pages":[%s]}' % page) == message


@pytest.mark.parametrize("primitive, written", [
    ('{"kind":"shape","x":0,"y":0,"w":10,"h":10,"geometryPath":[{"x":10,"y":20,"type":1},'
     '{"type":"close","x":5}],"decorative":false,"transform":{"flipH":false}}',
     '{"kind":"shape","x":0,"y":0,"w":10,"h":10,"geometryPath":[{"type":"line","x":10,"y":20},'
     '{"type":"close"}],"transform":{}}'),
    ('{"kind":"glyphRun","fontId":0,"size":16,"color":"#000","text":"a","glyphs":[[3,10.5,20,0,7.25]]}',
     '{"kind":"glyphRun","fontId":0,"size":16.0,"color":"#000","text":"a","glyphs":[{"id":3,"x":10.5,'
     '"y":20.0,"cluster":0,"advance":7.25}]}'),
    ('{"kind":"text","color":"#000","text":"a","x":5.0,"baselineY":1,"width":2,"font":"400 16px serif",'
     '"rtl":false,"allCaps":false,"paintClip":{}}',
     '{"kind":"text","text":"a","x":5.0,"baselineY":1,"width":2,"paintClip":{},"font":"400 16px serif",'
     '"color":"#000","rtl":false}'),
    ('{"kind":"decoration","deco":{"spell":null},"x":0,"y":0,"w":5,"h":1,"color":"#f00","dashed":false}',
     '{"kind":"decoration","deco":"spell","x":0,"y":0,"w":5,"h":1,"color":"#f00"}'),
    ('{"kind":"decoration","deco":"spell","x":0,"y":0,"w":5,"h":1,"color":"#f00","opacity":0.5,"docStart":3}',
     '{"kind":"decoration","deco":"spell","x":0,"y":0,"w":5,"h":1,"color":"#f00","docStart":3,"opacity":0.5}'),
    ('{"kind":"image","relId":"rId5","x":0,"y":0,"w":40.0,"h":40,"opacity":0.5,"crop":[0.1,0,0.1,0]}',
     '{"kind":"image","relId":"rId5","x":0,"y":0,"w":40.0,"h":40,"opacity":0.5,'
     '"crop":{"top":0.1,"right":0,"bottom":0.1,"left":0}}'),
])
def test_primitive_kinds(primitive, written):
    assert DL.from_json(with_primitive(primitive)).json == with_primitive(written)


SHAPE = '{"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[%s]}'
GLYPHS = '{"kind":"glyphRun","fontId":0,"size":16,"color":"#000","text":"a","glyphs":[%s]}'


@pytest.mark.parametrize("primitive, message", [
    (SHAPE % '{"type":"arc"}', "unknown variant `arc`, expected one of `move`, `line`, `quad`, `cubic`, `close`"),
    (SHAPE % '{"type":5,"x":1,"y":1}', "invalid value: integer `5`, expected variant index 0 <= i < 5"),
    (SHAPE % '["line",10]', "invalid length 1, expected struct variant ShapePathCommand::Line with 2 elements"),
    (GLYPHS % "[3,10.5,20]", "invalid length 3, expected struct PlacedGlyph with 7 elements"),
    ('{"kind":2}', "invalid type: integer `2`, expected variant identifier"),
])
def test_primitive_errors(primitive, message):
    assert refused(with_primitive(primitive)) == message


REGIONS = (
    '{"pageIndex":0,"width":1,"height":1,"primitives":[],"pageBorders":[[10,20,300,400,null,'
    '[0.75,"#000000","dashed"]]],"header":{"rId":"rId1","kind":{"header":null},"y":0,"height":24,'
    '"primitives":[]},"noteAreas":[{},{"noteIds":[-3,12],"kind":null}]}')


def test_borders_and_regions():
    d = DL.from_json('{"pages":[%s]}' % REGIONS)
    assert d.json == (
        '{"pages":[{"pageIndex":0,"width":1,"height":1,"primitives":[],"pageBorders":[{"x":10,"y":20,'
        '"w":300,"h":400,"top":{"width":0.75,"color":"#000000","style":"dashed"}}],"header":{"rId":"rId1",'
        '"kind":"header","y":0,"height":24,"primitives":[]},"noteAreas":[{},{"noteIds":[-3,12]}]}]}')
    header = '"header":{"rId":"rId1","kind":"Header","y":0,"height":24,"primitives":[]}'
    assert refused('{"pages":[{"pageIndex":0,"width":1,"height":1,"primitives":[],%s}]}' % header) == (
        "unknown variant `Header`, expected `header` or `footer`")
    short = '"header":["rId1","header",0,24]'
    assert refused('{"pages":[{"pageIndex":0,"width":1,"height":1,"primitives":[],%s}]}' % short) == (
        "invalid length 4, expected struct HfRegion with 5 elements")


def nested(depth):
    return "[" * depth + "]" * depth


def test_depth_and_trailing_text():
    page = '{"pageIndex":0,"width":1,"height":1,"primitives":[],"skipped":%s}'
    assert len(DL.from_json('{"pages":[%s]}' % (page % nested(1000)))) == 1
    rect = '{"kind":"rect","x":0,"y":0,"w":1,"h":1,"fill":"#000","kept":%s}'
    assert DL.from_json(with_primitive(rect % nested(122))).primitives == 1
    assert refused(with_primitive(rect % nested(123))) == "recursion limit exceeded"
    assert refused('{"pages":[]} x') == "trailing characters"
    with pytest.raises(ValueError):
        DL.from_json('{"pages":[],}')


def test_text_with_a_lone_surrogate_raises_its_encode_error():
    with pytest.raises(UnicodeEncodeError):
        DL.from_json('{"pages":[]}\ud800')


FIXTURES = [
    '{"pages":[]}',
    '{"contractVersion":7,"pages":[]}',
    with_primitive('{"kind":"text","text":"caf\u00e9 \\"q\\"\\n","x":5,"baselineY":1.5,"width":2,'
                   '"font":"400 16px serif","color":"#000","href":"h","fillPaint":{"b":[1,2.0],"a":null}}'),
    '{"pages":[%s]}' % REGIONS,
]


@pytest.mark.parametrize("text", FIXTURES)
def test_round_trip_dictionary_and_file(text, tmp_path):
    d = DL.from_json(text)
    assert DL.from_json(d.json).json == d.json
    assert d.to_dict() == json.loads(d.json)
    target = tmp_path / "out.json"
    target.write_text("previous content that is longer than the display list" * 10)
    assert d.write(str(target)) is None
    assert target.read_bytes() == d.json.encode("utf-8")
    other = tmp_path / "path.json"
    d.write(pathlib.Path(other))
    assert other.read_bytes() == d.json.encode("utf-8")
    assert sorted(os.listdir(tmp_path)) == ["out.json", "path.json"]


def test_json_is_a_new_string_each_time():
    d = DL.from_json('{"pages":[]}')
    assert d.json == d.json and d.json is not d.json


def test_write_errors(tmp_path):
    d = DL.from_json('{"pages":[]}')
    with pytest.raises(TypeError):
        d.write(b"out.json")
    with pytest.raises(FileNotFoundError):
        d.write(tmp_path / "missing" / "out.json")
    with pytest.raises(TypeError):
        d.write()


@pytest.mark.skipif(os.geteuid() == 0, reason="root writes into read-only folders")
def test_a_failed_write_leaves_the_existing_file(tmp_path):
    folder = tmp_path / "locked"
    folder.mkdir()
    target = folder / "out.json"
    target.write_bytes(b"kept")
    folder.chmod(0o555)
    try:
        with pytest.raises(PermissionError):
            DL.from_json('{"pages":[]}').write(target)
        assert target.read_bytes() == b"kept"
        assert os.listdir(folder) == ["out.json"]
    finally:
        folder.chmod(0o755)


def test_a_failed_rename_leaves_the_target_and_no_temporary_file(tmp_path):
    target = tmp_path / "out.json"
    target.mkdir()
    (target / "inside").write_bytes(b"kept")
    with pytest.raises(IsADirectoryError):
        DL.from_json('{"pages":[]}').write(target)
    assert (target / "inside").read_bytes() == b"kept"
    assert os.listdir(tmp_path) == ["out.json"]
