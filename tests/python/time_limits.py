"""Time limits for tests that guard against quadratic work. The sanitizer build runs the module
several times slower and sets QO_TIME_LIMIT_SCALE, so the limits grow there instead of the checks
being dropped."""
import os

SCALE = float(os.environ.get("QO_TIME_LIMIT_SCALE", "1"))


def time_limit(seconds):
    return seconds * SCALE
