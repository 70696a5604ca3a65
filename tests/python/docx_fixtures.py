"""Small DOCX packages built in memory for the tests."""
import io
import zipfile
from xml.sax.saxutils import escape

NAMESPACES = (
    'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
    'xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml" '
    'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
)
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def package(parts):
    """A ZIP archive holding `parts` (name -> text) in order."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, text in parts.items():
            archive.writestr(name, text)
    return buffer.getvalue()


def run(*items, props=""):
    """A w:r; plain strings become w:t, other items are inserted as markup."""
    inner = "".join(
        f'<w:t xml:space="preserve">{escape(item)}</w:t>' if not item.startswith("<") else item
        for item in items
    )
    rpr = f"<w:rPr>{props}</w:rPr>" if props else ""
    return f"<w:r>{rpr}{inner}</w:r>"


def para(*content, para_id=None, style=None, align=None, sect=""):
    """A w:p; plain strings become runs of one text each."""
    attrs = f' w14:paraId="{para_id}"' if para_id else ""
    ppr = ""
    if style or align or sect:
        ppr = "<w:pPr>"
        ppr += f'<w:pStyle w:val="{style}"/>' if style else ""
        ppr += f'<w:jc w:val="{align}"/>' if align else ""
        ppr += sect + "</w:pPr>"
    body = "".join(run(item) if not item.startswith("<") else item for item in content)
    return f"<w:p{attrs}>{ppr}{body}</w:p>"


def table(rows):
    """A w:tbl of rows of cells, each cell given as its block markup."""
    markup = "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid>"
    for cells in rows:
        markup += "<w:tr>" + "".join(f"<w:tc>{cell}</w:tc>" for cell in cells) + "</w:tr>"
    return markup + "</w:tbl>"


def document_xml(body):
    return f'<?xml version="1.0" encoding="UTF-8"?><w:document {NAMESPACES}><w:body>{body}</w:body></w:document>'


def docx(body, extra=None):
    """A package whose main part holds `body`; `extra` adds parts (name -> text)."""
    parts = {"word/document.xml": document_xml(body)}
    parts.update(extra or {})
    return package(parts)


def docx_with_header(body, header_body, rel_id="rId7"):
    """A package with one default header referenced from the final section."""
    sect = (
        f'<w:sectPr><w:headerReference w:type="default" r:id="{rel_id}"/>'
        '<w:pgSz w:w="12240" w:h="15840"/></w:sectPr>'
    )
    rels = (
        f'<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="{rel_id}" Type="{REL}/header" Target="header1.xml"/></Relationships>'
    )
    header = f'<?xml version="1.0"?><w:hdr {NAMESPACES}>{header_body}</w:hdr>'
    return docx(body + sect, {"word/_rels/document.xml.rels": rels, "word/header1.xml": header})
