"""Tests that guard against quadratic (or worse) work compare how the time grows with the input,
never a time with a limit: a loaded machine or a sanitizer build slows both sizes alike."""
import time


def fastest_seconds(work):
    """The fastest of three runs of `work`, so that a busy machine does not decide the outcome."""
    best = float("inf")
    for _ in range(3):
        started = time.perf_counter()
        work()
        best = min(best, time.perf_counter() - started)
    return best


def assert_grows_at_most(prepare, small, large, factor):
    """The work that `prepare(large)` returns takes at most `factor` times as long as the work that
    `prepare(small)` returns, with 50 ms to spare for timer noise; preparing is not timed."""
    small_seconds = fastest_seconds(prepare(small))
    large_seconds = fastest_seconds(prepare(large))
    assert large_seconds < factor * small_seconds + 0.05, (
        f"size {small} took {small_seconds:.4f} s and size {large} took {large_seconds:.4f} s, "
        f"over {factor} times as long")
