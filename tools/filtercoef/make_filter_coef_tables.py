#!/usr/bin/env python3
"""Writes editor/controls/FilterCoefTBL.cpp: the filter graph's coefficient tables.

Each table has 100 rows (the graph's table row 0..99) of three columns, for the
31,250 Hz rate at which the graph evaluates its response:
  1. a of the four one-pole low-pass stages, y = (1 - a) x + a y[-1], resonance off;
  2. a with resonance on;
  3. b of the first-order all-pass (z^-1 - b) / (1 - b z^-1) in the feedback path.

A handful of anchor rows per column are fixed (the voicing of the filter);
every other row is interpolated so that the drawn curve moves smoothly and
monotonically with the cutoff:

  * a columns are interpolated in L = ln(-ln a): -ln a is the stage's cutoff
    as an angle (a = e^-w), so a straight line in L is a constant ratio of
    cutoff frequency per row (6.5 to 8 % a row between the anchors);
  * b columns in ln(-b), the same idea for the all-pass corner;
  * between anchors a monotone cubic Hermite (Fritsch-Carlson slopes), so
    the values and their first differences run without kinks.

The top of the real-wave table is linear in a (about 0.0233 a row from row
86), where the filter opens fastest; the low rows join it with the same slope.
Run:  python3 tools/filtercoef/make_filter_coef_tables.py > editor/controls/FilterCoefTBL.cpp
The script checks every column for monotonicity before it prints.
"""
import math
import sys


def hermite(knots, slopes, k):
    """Cubic Hermite value at k over the knots [(x, y)] with their slopes."""
    for i in range(len(knots) - 1):
        (x0, y0), (x1, y1) = knots[i], knots[i + 1]
        if x0 <= k <= x1:
            h = x1 - x0
            t = (k - x0) / h
            h00 = 2 * t**3 - 3 * t**2 + 1
            h10 = t**3 - 2 * t**2 + t
            h01 = -2 * t**3 + 3 * t**2
            h11 = t**3 - t**2
            return h00 * y0 + h10 * h * slopes[i] + h01 * y1 + h11 * h * slopes[i + 1]
    raise ValueError(k)


def monotone_slopes(knots, first=None, last=None):
    """Fritsch-Carlson slopes: weighted harmonic means inside, given or
    one-sided estimates at the ends, limited so each piece stays monotone."""
    n = len(knots)
    h = [knots[i + 1][0] - knots[i][0] for i in range(n - 1)]
    d = [(knots[i + 1][1] - knots[i][1]) / h[i] for i in range(n - 1)]
    m = [0.0] * n
    for i in range(1, n - 1):
        if d[i - 1] * d[i] <= 0:
            m[i] = 0.0
        else:
            w1, w2 = 2 * h[i] + h[i - 1], h[i] + 2 * h[i - 1]
            m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i])
    m[0] = first if first is not None else ((2 * h[0] + h[1]) * d[0] - h[0] * d[1]) / (h[0] + h[1]) if n > 2 else d[0]
    m[-1] = last if last is not None else ((2 * h[-1] + h[-2]) * d[-1] - h[-1] * d[-2]) / (h[-1] + h[-2]) if n > 2 else d[-1]
    for i in (0, n - 1):
        j = 0 if i == 0 else n - 2
        if m[i] * d[j] < 0:
            m[i] = 0.0
        elif abs(m[i]) > 3 * abs(d[j]):
            m[i] = 3 * d[j]
    return m


def to_l(a):
    return math.log(-math.log(a))


def from_l(l):
    return math.exp(-math.exp(l))


def curve(anchors, to, back, rows, first=None, last=None):
    knots = [(k, to(v)) for k, v in anchors]
    slopes = monotone_slopes(knots, first, last)
    return {k: back(hermite(knots, slopes, k)) for k in rows}


def real_wave():
    # Column 1: linear in a from row 86 on, through rows 90 and 99.
    a90, a99 = 0.300183, 0.091232
    step = (a90 - a99) / 9.0
    col1 = {k: a90 - (k - 90) * step for k in range(86, 100)}
    # Below: through rows 0 and 50, meeting row 86 with the linear part's slope.
    a86 = col1[86]
    slope86 = (step / a86) / -math.log(a86)  # d/dk of ln(-ln a) there
    col1.update(curve([(0, 0.998358), (50, 0.933621), (86, a86)], to_l, from_l, range(0, 86),
                      last=slope86))
    col1[0], col1[50], col1[90], col1[99] = 0.998358, 0.933621, a90, a99
    # Column 2: the same up to row 86, then a resonant filter that opens more
    # slowly: col1 + alpha (k - 86)^p through rows 90 and 99 (no kink at 86).
    d90, d99 = 0.304656 - a90, 0.178479 - a99
    p = math.log(d90 / d99) / math.log(4 / 13)
    alpha = d90 / 4**p
    col2 = {k: col1[k] + (alpha * (k - 86) ** p if k > 86 else 0.0) for k in range(100)}
    col2[90], col2[99] = 0.304656, 0.178479
    # Column 3: the all-pass corner, ln(-b) through rows 0, 50, 90, 99.
    col3 = curve([(0, -0.0004), (50, -0.017485), (90, -0.486097), (99, -0.954657)],
                 lambda b: math.log(-b), lambda l: -math.exp(l), range(100))
    return col1, col2, col3


def reso_off_wave():
    # Column 1: through rows 0, 50, 90, 98; row 99 opens the filter (a = 0).
    # Rows 50..90 keep the ratio of row 50 to row 90 (nearly straight in L),
    # so that the rows the graph reads for cutoffs 90..99 (83 and up) lie
    # above the real-wave rows of cutoff 89 and the curve never steps back
    # when the switch is off; from row 90 the filter opens faster.
    anchors = [(0, 0.995591), (50, 0.87979), (90, 0.192793), (98, 0.021479)]
    knots = [(k, to_l(v)) for k, v in anchors]
    slopes = monotone_slopes(knots)
    slopes[2] = (knots[2][1] - knots[1][1]) / 40.0
    slopes[3] = 2 * (knots[3][1] - knots[2][1]) / 8.0 - slopes[2]
    col1 = {k: from_l(hermite(knots, slopes, k)) for k in range(99)}
    col1[99] = 0.0
    # Column 2: column 1 up to row 74, then opening more slowly (never below
    # column 1) through row 90 to a level 0.171574 at rows 98 and 99: a cubic
    # Hermite in a itself, leaving row 74 at 0.8 of column 1's slope and
    # passing row 90 at -0.02 a row (chosen so that it stays monotone and
    # above column 1).
    knots = [(74, col1[74]), (90, 0.226276), (98, 0.171574)]
    slopes = [0.8 * (col1[75] - col1[73]) / 2.0, -0.02, 0.0]
    col2 = dict(col1)
    col2.update({k: hermite(knots, slopes, k) for k in range(75, 99)})
    col2[98] = col2[99] = 0.171574
    # Column 3: ln(-b) through rows 0, 50, 90, reaching -1 flat at row 98.
    col3 = curve([(0, -0.001107), (50, -0.033162), (90, -0.716292), (98, -1.0)],
                 lambda b: math.log(-b), lambda l: -math.exp(l), range(99), last=0.0)
    col3[98] = col3[99] = -1.0
    return col1, col2, col3


def check(name, col, falling_to, strict_upto=99):
    """Every column falls with the row (a and b alike); equal neighbours only
    where a column has levelled off at its end."""
    vals = [round(col[k], 6) for k in range(100)]
    for k in range(1, 100):
        if vals[k] > vals[k - 1] or (vals[k] == vals[k - 1] and k <= strict_upto):
            sys.exit(f"{name}: row {k} ({vals[k]}) does not fall below row {k - 1} ({vals[k - 1]})")
    return vals


def emit(name, cols, comment):
    out = [f"// {comment}", f"const float {name}[100][3] = {{"]
    for k in range(100):
        c = [f"{cols[i][k]:.6f}f" for i in range(3)]
        out.append(f"    {{{c[0]}, {c[1]}, {c[2]}}},  // {k}")
    out.append("};")
    return "\n".join(out)


def main():
    r1, r2, r3 = real_wave()
    o1, o2, o3 = reso_off_wave()
    r = [check("real col1", r1, 0), check("real col2", r2, 0), check("real col3", r3, -1)]
    for k in range(100):
        if round(r2[k], 6) < round(r1[k], 6) or round(o2[k], 6) < round(o1[k], 6):
            sys.exit(f"row {k}: the resonant a lies below the plain one")
    o = [check("off col1", o1, 0), check("off col2", o2, 0, strict_upto=98),
         check("off col3", o3, -1, strict_upto=98)]
    print("""// The filter graph's coefficient tables: GENERATED by
// tools/filtercoef/make_filter_coef_tables.py (its comment says how); edit
// the anchors there and run it again rather than editing rows here.
//
// Rows are table rows 0..99 (the graph maps cutoff 0..99 onto them); at the
// graph's 31,250 Hz rate the stage cutoff of row k is -ln(a) x 31250 / 2 pi,
// about 8 Hz at row 0 rising 6.5 to 8 % a row, then faster from row 86 where
// column 1 of the real-wave table falls linearly to the top row.
// Columns: a without resonance, a with resonance, all-pass b.
#include "editor/controls/FilterCoefTBL.h"
""")
    print(emit("FilterCoefTBLRealWave", r,
               "The filter as played: columns 1 and 2 part from row 87 on."))
    print()
    print(emit("FilterCoefTBLResoOffWave", o,
               "Without resonance at the top cutoffs: columns part from row 75; row 99 is open."))


if __name__ == "__main__":
    main()
