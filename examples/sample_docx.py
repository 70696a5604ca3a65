"""Builds the demo's sample package from this project's own XML: two sections, a table, a
header and a numbered list."""
import io
import zipfile

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
NS = f'xmlns:w="{W}" xmlns:r="{R}" xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml"'
PKG_RELS = "http://schemas.openxmlformats.org/package/2006/relationships"

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>
<Override PartName="/word/numbering.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/>
</Types>"""

ROOT_RELS = f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="{PKG_RELS}">
<Relationship Id="rId1" Type="{R}/officeDocument" Target="word/document.xml"/>
</Relationships>"""

DOCUMENT_RELS = f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="{PKG_RELS}">
<Relationship Id="rId1" Type="{R}/header" Target="header1.xml"/>
<Relationship Id="rId2" Type="{R}/numbering" Target="numbering.xml"/>
</Relationships>"""

NUMBERING = f"""<?xml version="1.0" encoding="UTF-8"?>
<w:numbering {NS}>
<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/>
<w:lvlText w:val="%1."/></w:lvl></w:abstractNum>
<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>
</w:numbering>"""

HEADER = f"""<?xml version="1.0" encoding="UTF-8"?>
<w:hdr {NS}><w:p w14:paraId="0A000001"><w:r><w:t>Quarterly report</w:t></w:r></w:p></w:hdr>"""


def paragraph(para_id, text, style=None, numbered=False, section=""):
    props = ""
    if style or numbered or section:
        props = "<w:pPr>"
        props += f'<w:pStyle w:val="{style}"/>' if style else ""
        props += '<w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr>' if numbered else ""
        props += section + "</w:pPr>"
    return f'<w:p w14:paraId="{para_id}">{props}<w:r><w:t xml:space="preserve">{text}</w:t></w:r></w:p>'


def cell(para_id, text):
    return f'<w:tc><w:tcPr><w:tcW w:w="3000" w:type="dxa"/></w:tcPr>{paragraph(para_id, text)}</w:tc>'


def section_properties(landscape):
    width, height = (15840, 12240) if landscape else (12240, 15840)
    orient = ' w:orient="landscape"' if landscape else ""
    return (f'<w:sectPr><w:headerReference w:type="default" r:id="rId1"/>'
            f'<w:pgSz w:w="{width}" w:h="{height}"{orient}/>'
            f'<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440"/></w:sectPr>')


def document_xml():
    body = [
        paragraph("1B000001", "Dear {client_name},", style="Heading1"),
        paragraph("1B000002", "This sample holds two sections, a table, a header and a list."),
        paragraph("1B000003", "Gather the figures", numbered=True),
        paragraph("1B000004", "Check the totals", numbered=True,
                  section=section_properties(landscape=False)),
        '<w:tbl><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>',
        f'<w:tr>{cell("1C000001", "Region")}{cell("1C000002", "Sales")}</w:tr>',
        f'<w:tr>{cell("1C000003", "North")}{cell("1C000004", "1200")}</w:tr>',
        "</w:tbl>",
        paragraph("1B000005", "The second section is landscape."),
        section_properties(landscape=True),
    ]
    return f'<?xml version="1.0" encoding="UTF-8"?><w:document {NS}><w:body>{"".join(body)}</w:body></w:document>'


def build_sample_docx() -> bytes:
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("[Content_Types].xml", CONTENT_TYPES)
        archive.writestr("_rels/.rels", ROOT_RELS)
        archive.writestr("word/document.xml", document_xml())
        archive.writestr("word/_rels/document.xml.rels", DOCUMENT_RELS)
        archive.writestr("word/header1.xml", HEADER)
        archive.writestr("word/numbering.xml", NUMBERING)
    return buffer.getvalue()
