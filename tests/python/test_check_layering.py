"""The layering check attributes a file in a plain sub-folder to the component above it, and finds
an include however it is written: from src/ or relative to the including file."""
import pathlib
import subprocess
import sys

import pytest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layering"


def tree_with(root, source, include):
    """Two components, `high` linking `low`, each with a plain sub-folder; `source` includes
    `include`."""
    (root / "src" / "low" / "sub").mkdir(parents=True)
    (root / "src" / "high" / "sub").mkdir(parents=True)
    (root / "src" / "low" / "CMakeLists.txt").write_text("qo_add_component(low)\n")
    (root / "src" / "high" / "CMakeLists.txt").write_text("qo_add_component(high DEPS qo_low)\n")
    (root / "src" / "low" / "sub" / "low_part.h").write_text("#pragma once\n")
    (root / "src" / "high" / "sub" / "high_part.h").write_text("#pragma once\n")
    (root / "src" / source).write_text(f'#include "{include}"\n')


@pytest.mark.parametrize("source, include, fault", [
    ("high/sub/user.cpp", "low/sub/low_part.h", None),
    ("low/sub/user.cpp", "low_part.h", None),
    ("low/sub/user.cpp", "high/sub/high_part.h", "low may not use high"),
    ("low/sub/user.cpp", "../../high/sub/high_part.h", "low may not use high"),
    ("low/user.cpp", "../high/sub/high_part.h", "low may not use high"),
])
def test_includes_from_sub_folders_follow_the_component_links(tmp_path, source, include, fault):
    tree_with(tmp_path, source, include)
    result = subprocess.run([sys.executable, str(CHECK), str(tmp_path)], capture_output=True, text=True)
    if fault is None:
        assert result.returncode == 0, result.stdout
    else:
        assert result.returncode == 1
        assert f"src/{source} includes {include}: {fault}" in result.stdout
