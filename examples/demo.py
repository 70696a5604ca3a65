"""The engine's main job: open a DOCX package and show what it holds."""
import sys

import _quillorchard_docx as qd


def main() -> int:
    print(f"_quillorchard_docx {qd.__version__}")
    if not hasattr(qd, "Document"):
        print("The module does not open documents yet.")
        return 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
