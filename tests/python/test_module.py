import _quillorchard_docx as qd


def test_module_reports_version_and_public_names():
    assert qd.__version__ == "0.2.0"
    assert "__version__" in qd.__all__
