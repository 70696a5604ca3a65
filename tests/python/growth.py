"""Tests that guard against quadratic (or worse) work compare how the time grows with the input,
never a time with a limit: a loaded machine or a sanitizer build slows both sizes alike. Times are
the calling thread's CPU time, which does not grow while other processes hold the cores."""
import time


def cpu_seconds(work):
    """The thread CPU time of one run of `work`, in seconds."""
    started = time.thread_time()
    work()
    return time.thread_time() - started


def fastest_seconds(work):
    """The fastest of three runs of `work`, so that a busy machine does not decide the outcome."""
    return min(cpu_seconds(work) for _ in range(3))


def assert_grows_at_most(prepare, small, large, factor):
    """The work that `prepare(large)` returns takes at most `factor` times as long as the work that
    `prepare(small)` returns, with 50 ms to spare for timer noise; preparing is not timed. The two
    sizes run in turn, five times each, and the fastest run of each counts."""
    small_work, large_work = prepare(small), prepare(large)
    small_seconds = large_seconds = float("inf")
    for _ in range(5):
        small_seconds = min(small_seconds, cpu_seconds(small_work))
        large_seconds = min(large_seconds, cpu_seconds(large_work))
    assert large_seconds < factor * small_seconds + 0.05, (
        f"size {small} took {small_seconds:.4f} s and size {large} took {large_seconds:.4f} s, "
        f"over {factor} times as long")
