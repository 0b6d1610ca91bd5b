#!/usr/bin/env python3
"""The threshold scale written from its rule, independently of the C++ code.

Reads lines "window low high" or "interval int_thres interval" (inf and -inf
allowed) and prints, per line, "span step centre | nine tick labels | regions"
with single-precision arithmetic, as the diagram computes it."""
import argparse
import math
import sys

import numpy as np

f32 = np.float32


def g(x):
    return "%g" % float(x)


def round_away(x):
    return math.copysign(math.floor(abs(float(x)) + 0.5), float(x))


def window(low, high):
    lo, hi = f32(low), f32(high)
    lo_set, hi_set = math.isfinite(low), math.isfinite(high)
    if lo_set and hi_set:
        span = f32(abs(hi - lo))
    elif lo_set:
        span = f32(2) * f32(abs(lo))
    elif hi_set:
        span = f32(2) * f32(abs(hi))
    else:
        span = f32(2)
    step, centre = f32(1), f32(0)
    if lo_set and hi_set:
        step = f32(10) ** f32(math.ceil(math.log10(span / f32(2)))) if span > 0 else f32(1)
        centre = f32(0.5) * step * f32(round_away(f32(2) * ((lo + hi) / f32(2)) / step))
    if span <= 0:
        span = f32(1)
    regions = [(lo, hi)] if hi >= lo else [(-math.inf, hi), (lo, math.inf)]
    return span, step, centre, regions


def interval(int_thres, iv):
    iv = f32(iv)
    step = f32(10) ** f32(math.ceil(math.log10(iv))) if iv > 0 else f32(1)
    a = f32(int_thres)
    regions = [(f32(k) * iv, f32(k) * iv + a) for k in range(4)]
    return f32(2) * step, step, step, regions


argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
for line in sys.stdin:
    kind, x, y = line.split()
    fn = window if kind == "window" else interval
    span, step, centre, regions = fn(float(x), float(y))
    ticks = [g(centre + f32(-1 + 0.25 * i) * span) for i in range(9)]
    print(g(span), g(step), g(centre), "|", " ".join(ticks), "|",
          " ".join("[%s,%s]" % (g(lo), g(hi)) for lo, hi in regions))
