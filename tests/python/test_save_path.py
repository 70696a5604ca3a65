"""Document.save_path and the other file writers: what may stand at the target, and what a
replaced file keeps."""
import errno
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import textwrap

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para

NOBODY = 65534


def fresh_doc():
    return m.Document.open(docx(para("Hello", para_id="1A2B3C4D")))


def entries(folder):
    return sorted(os.listdir(folder))


def kinds(folder):
    """Each name in the folder with what it is, links not followed."""
    def kind(name):
        mode = os.lstat(os.path.join(folder, name)).st_mode
        return "link" if stat.S_ISLNK(mode) else "fifo" if stat.S_ISFIFO(mode) else "file" if stat.S_ISREG(mode) \
            else "dir" if stat.S_ISDIR(mode) else "device" if stat.S_ISCHR(mode) else "other"
    return {name: kind(name) for name in entries(folder)}


def make_fifo(folder):
    os.mkfifo(folder / "out.docx")


def make_device(folder):
    try:
        os.mknod(folder / "out.docx", stat.S_IFCHR | 0o600, os.makedev(1, 3))
    except PermissionError:
        pytest.skip("cannot make a device node")


def make_link_to_pipe(folder):
    os.mkfifo(folder / "pipe")
    (folder / "out.docx").symlink_to("pipe")


def make_loop(folder):
    (folder / "out.docx").symlink_to("b.docx")
    (folder / "b.docx").symlink_to("out.docx")


def make_self_loop(folder):
    (folder / "out.docx").symlink_to("out.docx")


def make_folder(folder):
    (folder / "out.docx").mkdir()
    (folder / "out.docx" / "inside").write_bytes(b"kept")


# A node the save must not replace: the error, its errno, and what the folder holds afterwards.
REFUSED_TARGETS = [
    ("named pipe", make_fifo, OSError, "EINVAL", {"out.docx": "fifo"}),
    ("device node", make_device, OSError, "EINVAL", {"out.docx": "device"}),
    ("link to a named pipe", make_link_to_pipe, OSError, "EINVAL", {"out.docx": "link", "pipe": "fifo"}),
    ("link loop", make_loop, OSError, "ELOOP", {"b.docx": "link", "out.docx": "link"}),
    ("link to itself", make_self_loop, OSError, "ELOOP", {"out.docx": "link"}),
    ("folder", make_folder, IsADirectoryError, "EISDIR", {"out.docx": "dir"}),
]


@pytest.mark.parametrize("case, make, error, code, left", REFUSED_TARGETS, ids=[c[0] for c in REFUSED_TARGETS])
def test_only_a_regular_file_or_nothing_is_replaced(tmp_path, case, make, error, code, left):
    make(tmp_path)
    target = tmp_path / "out.docx"
    with pytest.raises(error) as raised:
        fresh_doc().save_path(target)
    assert raised.value.errno == getattr(errno, code)
    assert raised.value.filename == str(target)
    if code == "EINVAL":
        assert raised.value.strerror == "not a regular file"
    assert kinds(tmp_path) == left
    if case == "folder":
        assert (target / "inside").read_bytes() == b"kept"


def test_links_lead_to_the_file_they_name(tmp_path):
    # A link to a regular file replaces that file; a dangling link creates the file it names.
    doc = fresh_doc()
    (tmp_path / "real.docx").write_bytes(b"old")
    (tmp_path / "link.docx").symlink_to("real.docx")
    (tmp_path / "sub").mkdir()
    (tmp_path / "sub" / "dangling.docx").symlink_to("../made.docx")
    doc.save_path(tmp_path / "link.docx")
    doc.save_path(tmp_path / "sub" / "dangling.docx")
    assert (tmp_path / "real.docx").read_bytes() == (tmp_path / "made.docx").read_bytes() == doc.save()
    assert kinds(tmp_path) == {"link.docx": "link", "made.docx": "file", "real.docx": "file", "sub": "dir"}
    assert kinds(tmp_path / "sub") == {"dangling.docx": "link"}


@pytest.mark.parametrize("path, error", [("", FileNotFoundError), ("/", IsADirectoryError),
                                         ("missing/", IsADirectoryError)])
def test_a_path_that_cannot_name_a_file_is_refused_before_writing(tmp_path, monkeypatch, path, error):
    monkeypatch.chdir(tmp_path)
    root = entries("/")
    with pytest.raises(error):
        fresh_doc().save_path(path)
    assert entries(tmp_path) == [] and entries("/") == root


@pytest.mark.parametrize("length", [245, 250, 255])
def test_the_longest_file_names_are_written_and_replaced(tmp_path, length):
    target = tmp_path / ("n" * (length - 5) + ".docx")
    doc = fresh_doc()
    doc.save_path(target)
    assert target.read_bytes() == doc.save()
    target.write_bytes(b"old")
    doc.save_path(target)
    assert target.read_bytes() == doc.save()
    assert entries(tmp_path) == [target.name]


# --- without the privilege to override permissions -------------------------------------------

# The child imports what it needs first and drops the privileges afterwards, as the interpreter's
# own files may be out of reach of the unprivileged user.
UNPRIVILEGED_PROLOGUE = f"""
import json, os, sys
import _quillorchard_docx as m
if os.geteuid() == 0:
    try:
        os.setgroups([])
        os.setgid({NOBODY})
        os.setuid({NOBODY})
    except PermissionError:
        print(json.dumps("cannot drop privileges"))
        sys.exit()
"""


def run_unprivileged(script, *args):
    """Runs `script` in a child Python that cannot override file permissions (as nobody when this
    process is root) and returns what it printed as JSON."""
    done = subprocess.run([sys.executable, "-c", UNPRIVILEGED_PROLOGUE + textwrap.dedent(script), *map(str, args)],
                          capture_output=True, text=True, env=os.environ, timeout=60)
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


@pytest.fixture
def shared_folder():
    """A folder the unprivileged child owns, outside the test's own private folder; skips when no
    child can be made that lacks the privilege to override permissions."""
    folder = tempfile.mkdtemp(prefix="qo-save-path-")
    os.chmod(folder, 0o755)
    try:
        if os.geteuid() == 0:
            os.chown(folder, NOBODY, NOBODY)
        probe = os.path.join(folder, "probe")
        with open(probe, "wb"):
            pass
        os.chmod(probe, 0o444)
        opened = run_unprivileged("""
            try:
                open(sys.argv[1], "r+b").close()
                print(json.dumps("opened"))
            except PermissionError:
                print(json.dumps("refused"))
        """, probe)
        if opened != "refused":
            pytest.skip(f"the child may override file permissions ({opened})")
        os.unlink(probe)
        yield folder
    finally:
        shutil.rmtree(folder, ignore_errors=True)


SAVE_AS_CHILD = """
    source, target = sys.argv[1], sys.argv[2]
    try:
        m.Document.open_path(source).save_path(target)
        print(json.dumps("saved"))
    except OSError as error:
        print(json.dumps(type(error).__name__))
"""


def test_a_read_only_file_is_not_replaced(shared_folder):
    source = os.path.join(shared_folder, "source.docx")
    target = os.path.join(shared_folder, "out.docx")
    with open(source, "wb") as file:
        file.write(docx(para("x")))
    with open(target, "wb") as file:
        file.write(b"protected")
    os.chmod(target, 0o444)
    if os.geteuid() == 0:
        os.chown(target, NOBODY, NOBODY)
    assert run_unprivileged(SAVE_AS_CHILD, source, target) == "PermissionError"
    with open(target, "rb") as file:
        assert file.read() == b"protected"
    assert entries(shared_folder) == ["out.docx", "source.docx"]


@pytest.mark.skipif(os.geteuid() != 0, reason="needs a file owned by another user")
def test_a_replaced_file_keeps_its_owner_where_the_caller_may_give_it(shared_folder):
    # Root gives the new file the old one's owner and group; nobody cannot, and still saves.
    source = os.path.join(shared_folder, "source.docx")
    with open(source, "wb") as file:
        file.write(docx(para("x")))
    kept, taken = os.path.join(shared_folder, "kept.docx"), os.path.join(shared_folder, "taken.docx")
    for name, owner in ((kept, NOBODY), (taken, 0)):
        with open(name, "wb") as file:
            file.write(b"old")
        os.chown(name, owner, owner)
        os.chmod(name, 0o666)
    m.Document.open_path(source).save_path(kept)
    assert run_unprivileged(SAVE_AS_CHILD, source, taken) == "saved"
    for name, owner in ((kept, NOBODY), (taken, NOBODY)):
        status = os.stat(name)
        assert (status.st_uid, status.st_gid, status.st_mode & 0o7777) == (owner, owner, 0o666)
        with open(name, "rb") as file:
            assert file.read().startswith(b"PK")
    assert entries(shared_folder) == ["kept.docx", "source.docx", "taken.docx"]


def test_a_folder_the_caller_cannot_read_is_refused_before_writing(shared_folder):
    # The folder is synced after the rename, which needs it open for reading; creating files in
    # it is not enough.
    source = os.path.join(shared_folder, "source.docx")
    with open(source, "wb") as file:
        file.write(docx(para("x")))
    drop = os.path.join(shared_folder, "drop")
    os.mkdir(drop)
    if os.geteuid() == 0:
        os.chown(drop, NOBODY, NOBODY)
    os.chmod(drop, 0o300)
    assert run_unprivileged(SAVE_AS_CHILD, source, os.path.join(drop, "out.docx")) == "PermissionError"
    os.chmod(drop, 0o700)
    assert entries(drop) == []
