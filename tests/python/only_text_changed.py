"""Judges a save after replace_text against the opened main part, element by element and
attribute by attribute: only the aimed paragraph's text children (w:t, and w:tab in a run) may
differ, plus the one run an edit adds to a paragraph that held none."""
import copy

from lxml import etree

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
PARA_ID = "{http://schemas.microsoft.com/office/word/2010/wordml}paraId"
P, R, T, TAB, RPR = (f"{{{W}}}{name}" for name in ("p", "r", "t", "tab", "rPr"))


def text_children(paragraph):
    """The elements holding the paragraph's text: w:t, and w:tab as a child of a run (a w:tab in
    the paragraph's properties is a tab stop)."""
    return [node for node in paragraph.iter(T, TAB) if node.tag == T or node.getparent().tag == R]


def text_of(paragraph):
    return "".join("\t" if node.tag == TAB else node.text or "" for node in text_children(paragraph))


def paragraphs_with_id(root, para_id):
    return [p for p in root.iter(P) if p.get(PARA_ID) == para_id]


def aimed_paragraph(root, para_id):
    """The body paragraph carrying the id; a text box's paragraph, which stands inside a run of
    another paragraph, may carry it too."""
    found = [p for p in paragraphs_with_id(root, para_id) if next(p.iterancestors(P), None) is None]
    assert len(found) == 1, f"{len(found)} body paragraphs carry the id {para_id}"
    return found[0]


def without_text(paragraph, added_run):
    """A copy of the paragraph without its text children and, when `added_run`, without its one
    run, which must hold nothing but properties and text."""
    stripped = copy.deepcopy(paragraph)
    if added_run:
        runs = stripped.findall(R)
        assert len(runs) == 1, f"{len(runs)} runs where one was added"
        assert {child.tag for child in runs[0]} <= {RPR, T, TAB}, "the added run holds more than text"
        stripped.remove(runs[0])
    for text in text_children(stripped):
        text.getparent().remove(text)
    return stripped


def shown(nodes):
    return [f"{node.prefix}:{etree.QName(node).localname}" if isinstance(node.tag, str) else "comment or PI"
            for node in nodes]


def attributes(node):
    return {etree.QName(name).localname: value for name, value in node.attrib.items()}


def assert_same_tree(opened, saved):
    def where():
        return opened.getroottree().getpath(opened)
    assert saved.tag == opened.tag, f"{where()} became {saved.tag}"
    assert dict(saved.attrib) == dict(opened.attrib), f"{where()}: {attributes(opened)} became {attributes(saved)}"
    assert saved.nsmap == opened.nsmap, f"{where()}: {opened.nsmap} became {saved.nsmap}"
    assert (saved.text, saved.tail) == (opened.text, opened.tail), \
        f"{where()}: {(opened.text, opened.tail)} became {(saved.text, saved.tail)}"
    assert len(saved) == len(opened), \
        f"{where()}: children {shown(opened)} became {shown(saved)}"
    for old, new in zip(opened, saved):
        assert_same_tree(old, new)


def assert_only_text_changed(opened_xml, saved_xml, para_id, text):
    """`saved_xml` is `opened_xml` but for the text of the paragraph carrying `para_id`, which
    now reads `text`."""
    opened, saved = etree.fromstring(opened_xml), etree.fromstring(saved_xml)
    old, new = aimed_paragraph(opened, para_id), aimed_paragraph(saved, para_id)
    assert text_of(new) == text
    added_run = bool(text) and not old.findall(R)
    old_parent, new_parent = old.getparent(), new.getparent()
    at = old_parent.index(old)
    assert new_parent.index(new) == at
    old_parent[at] = without_text(old, False)
    new_parent[at] = without_text(new, added_run)
    assert_same_tree(opened, saved)
