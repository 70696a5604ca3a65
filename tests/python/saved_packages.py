"""What every package a save writes must hold: XML parts that an independent reader parses."""
import io
import zipfile

XML_SUFFIXES = (".xml", ".rels")


def entry_checksums(data):
    """Each entry of the package `data` as its (CRC-32, size), read from the central directory
    alone; empty when Python's zipfile cannot read it."""
    try:
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            return {info.filename: (info.CRC, info.file_size) for info in archive.infolist()}
    except Exception:  # any package the engine opens and zipfile does not: nothing to compare
        return {}


def ill_formed_xml_parts(data, carried=None):
    """Each XML part of the package `data` that lxml cannot parse, with lxml's reason. A part that
    `carried` (from `entry_checksums`) holds with the same checksum was kept as it was opened,
    not written by the save, and is left out."""
    from lxml import etree

    carried = carried or {}
    failures = {}
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        for info in archive.infolist():
            if info.is_dir() or not info.filename.lower().endswith(XML_SUFFIXES):
                continue
            if carried.get(info.filename) == (info.CRC, info.file_size):
                continue
            try:
                etree.fromstring(archive.read(info))
            except etree.XMLSyntaxError as error:
                failures[info.filename] = str(error)
    return failures
