"""Long calls let other Python threads run while the engine works."""
import sys
import threading

import pytest

import _quillorchard_docx as m
from docx_fixtures import docx, para


class ItemsHook(dict):
    """A dict that calls `on_items` when json.dumps asks for its items, that is once a call that
    writes its argument as JSON text has started."""

    def __init__(self, on_items):
        super().__init__(wrong="a map where a boolean belongs")
        self.on_items = on_items

    def items(self):
        self.on_items()
        return super().items()


def another_thread_ran_during(call, argument_with_hook):
    """Whether a thread woken inside `call` got the interpreter lock before the call returned.
    Forced switches are put off, so it can only get the lock when the call releases it."""
    woken, finished, seen = threading.Lock(), [], []
    woken.acquire()

    def watch():
        with woken:
            seen.append(not finished)

    watcher = threading.Thread(target=watch)
    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000)
    try:
        watcher.start()
        call(argument_with_hook(woken.release))
        finished.append(True)
        watcher.join()
    finally:
        sys.setswitchinterval(interval)
    return seen == [True]


def test_render_docx_markdown_reads_its_content_with_the_lock_released():
    # The content's last member is of the wrong kind: reading the text fails after it has read
    # the rest, and nothing is rendered, so only the read can release the lock.
    body = "".join(para(f"paragraph {i} " * 8) for i in range(3000))
    content = m.Document.open(docx(body)).export_structured(revision_view="accepted", max_blocks=1000000,
                                                            max_bytes=67108864)

    def render(argument):
        with pytest.raises(ValueError, match="^invalid structured content: invalid type: map, expected a boolean"):
            m.render_docx_markdown(argument)

    def with_hook(on_items):
        return {**content, "truncated": ItemsHook(on_items)}

    # The woken thread may be scheduled late on a busy machine; it runs in one of a few calls.
    assert any(another_thread_ran_during(render, with_hook) for _ in range(10))
