#!/usr/bin/env python3
"""Derives the summary tables in data/ from the public source files.

Run by hand when a source changes; the build never runs it. It reads the raw
survey files (which are not part of the project) and writes only statistics:
means, SDs, least-squares regressions on stature and mass, percentiles,
LMS parameters at exact ages and mean stature and BMI per population.

usage: derive_tables.py SOURCE_DIR DATA_DIR
"""
import csv
import math
import sys
from pathlib import Path

# ANSUR 1988 measures the generator uses (lengths in mm in the raw file).
ANSUR_MEASURES = [
    "STATURE", "WEIGHT", "CERVIC_HT", "SUPRASTERNALE_HT", "WAIST_HT_NATURAL",
    "TROCHANTERION_HT", "LATERAL_FEMORAL_EPICONDYLE_HT", "LATERAL-MALLEOUS_HT",
    "ACR-RADL_LNTH", "RADIALE-STYLION_LNTH", "HAND_LNTH",
    "HAND_BRTH_AT_METACARPALE", "HAND_CIRC_AT_METACARPALE", "HEAD_BRTH",
    "HEAD_LNTH", "NECK_CIRC-OVER_LARYNX", "BIACROMIAL_BRTH", "CHEST_DEPTH",
    "HIP_BRTH", "BUTT_DEPTH", "ARM_CIRC-AXILLARY", "FOREARM_CIRC-FLEXED",
    "THIGH_CIRC-PROXIMAL", "CALF_CIRC", "FOOT_BRTH", "FOOT_LNTH", "HEEL_BRTH",
    "INSTEP_LNTH", "INTERPUPILLARY_DIST", "WRIST_HT",
]
PERCENTILES = [2.5, 5.0, 50.0, 95.0, 97.5]


def quantile(sorted_values, p):
    """Linear interpolation between order statistics (Hyndman-Fan type 7)."""
    h = (len(sorted_values) - 1) * p / 100.0
    lo = math.floor(h)
    hi = min(lo + 1, len(sorted_values) - 1)
    return sorted_values[lo] + (h - lo) * (sorted_values[hi] - sorted_values[lo])


def solve3(a, b):
    """Gaussian elimination for a 3x3 system."""
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(3):
        p = max(range(c, 3), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(3):
            if r != c:
                f = m[r][c] / m[c][c]
                m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return [m[i][3] / m[i][i] for i in range(3)]


def ansur(source, data):
    stats_rows = []
    pct_rows = []
    for sex, name in (("M", "ansur1988_men.tsv"), ("F", "ansur1988_women.tsv")):
        rows = list(csv.DictReader(open(source / name), delimiter="\t"))
        h = [float(r["STATURE"]) / 10.0 for r in rows]
        w = [float(r["WEIGHT"]) / 10.0 for r in rows]
        n = len(rows)
        for m in ANSUR_MEASURES:
            scale = 0.1 if m == "WEIGHT" else 0.1  # mm -> cm, hg -> kg
            y = [float(r[m]) * scale for r in rows]
            mean = sum(y) / n
            sd = math.sqrt(sum((v - mean) ** 2 for v in y) / (n - 1))
            # Least squares y = a + b*h + c*w.
            x = [(1.0, hi, wi) for hi, wi in zip(h, w)]
            ata = [[sum(r[i] * r[j] for r in x) for j in range(3)] for i in range(3)]
            aty = [sum(r[i] * v for r, v in zip(x, y)) for i in range(3)]
            a, b, c = solve3(ata, aty)
            res = math.sqrt(sum((v - (a + b * hi + c * wi)) ** 2
                                for v, hi, wi in zip(y, h, w)) / (n - 3))
            stats_rows.append([sex, m, n, f"{mean:.4f}", f"{sd:.4f}", f"{a:.6f}",
                               f"{b:.6f}", f"{c:.6f}", f"{res:.4f}"])
            if m in ("STATURE", "WEIGHT"):
                s = sorted(y)
                pct_rows.append([sex, m] + [f"{quantile(s, p):.2f}" for p in PERCENTILES])
    with open(data / "ansur1988_summary.csv", "w", newline="") as f:
        f.write("# ANSUR 1988 (Gordon et al. 1989, NATICK/TR-89/044), computed from the\n"
                "# public working database: cm and kg; regression y = a + b*stature_cm\n"
                "# + c*mass_kg by least squares; resid_sd in cm. Derived by\n"
                "# tools/derive/derive_tables.py.\n")
        csv.writer(f, lineterminator="\n").writerows(
            [["sex", "measure", "n", "mean", "sd", "a", "b", "c", "resid_sd"]] + stats_rows)
    with open(data / "ansur1988_percentiles.csv", "w", newline="") as f:
        f.write("# ANSUR 1988 empirical percentiles (type-7 interpolation between order\n"
                "# statistics) of stature (cm) and weight (kg); derived as above.\n")
        csv.writer(f, lineterminator="\n").writerows(
            [["sex", "measure", "p2.5", "p5", "p50", "p95", "p97.5"]] + pct_rows)


def cdc(source, data):
    out = []
    for measure, name in (("stature", "cdc2000_statage.csv"), ("weight", "cdc2000_wtage.csv")):
        rows = [r for r in csv.DictReader(open(source / name)) if r["Sex"] == "1"]
        table = [(float(r["Agemos"]), float(r["L"]), float(r["M"]), float(r["S"])) for r in rows]
        for age in range(3, 13):
            months = 12.0 * age
            for (m0, *p0), (m1, *p1) in zip(table, table[1:]):
                if m0 <= months <= m1:
                    t = (months - m0) / (m1 - m0)
                    l, m, s = (u + t * (v - u) for u, v in zip(p0, p1))
                    out.append([age, measure, f"{l:.6f}", f"{m:.5f}", f"{s:.6f}"])
                    break
    with open(data / "cdc2000_boys_lms.csv", "w", newline="") as f:
        f.write("# CDC 2000 growth charts (NCHS), boys: LMS parameters of stature-for-age\n"
                "# (cm) and weight-for-age (kg) at exact ages, interpolated linearly\n"
                "# between the table's half-month rows. Percentile value =\n"
                "# M*(1+L*S*z)^(1/L). Derived by tools/derive/derive_tables.py.\n")
        csv.writer(f, lineterminator="\n").writerows(
            [["age_years", "measure", "L", "M", "S"]] + out)


COUNTRIES = {
    "United States of America": "USA", "United Kingdom": "UK", "Germany": "Germany",
    "France": "France", "Sweden": "Sweden", "Poland": "Poland",
    "Switzerland": "Switzerland", "China (Hong Kong SAR)": "Hong Kong",
    "Japan": "Japan", "India": "India", "China": "China",
}
NORDIC = ["Denmark", "Finland", "Iceland", "Norway", "Sweden"]


def ncd(source, data):
    heights = {}
    for r in csv.DictReader(open(source / "ncdrisc2016_height_by_birth_cohort.csv")):
        year = int(r["Year of birth"])
        if 1960 <= year <= 1979:
            heights.setdefault((r["Country"], r["Sex"]), []).append(float(r["Mean height(cm)"]))
    out = []
    for sex in ("Men", "Women"):
        for country, short in COUNTRIES.items():
            v = heights[(country, sex)]
            out.append(["height", short, sex, f"{sum(v) / len(v):.2f}"])
        nordic = [sum(heights[(c, sex)]) / 20.0 for c in NORDIC]
        out.append(["height", "Nordic", sex, f"{sum(nordic) / len(nordic):.2f}"])
    for r in csv.reader(open(source / "ncdrisc2017_bmi_by_region.csv", encoding="latin-1")):
        if len(r) > 4 and r[3] == "2000" and r[1] == "NA" and r[4]:
            out.append(["bmi", r[0], r[2], f"{float(r[4]):.2f}"])
    with open(data / "ncdrisc_means.csv", "w", newline="") as f:
        f.write("# NCD Risk Factor Collaboration (CC BY 4.0). height: mean adult height\n"
                "# (cm) averaged over birth cohorts 1960-1979 (eLife 2016;5:e13410);\n"
                "# Nordic = mean of Denmark, Finland, Iceland, Norway, Sweden.\n"
                "# bmi: mean BMI (kg/m2) by region, year 2000 (Lancet 2017).\n"
                "# Derived by tools/derive/derive_tables.py.\n")
        csv.writer(f, lineterminator="\n").writerows([["kind", "name", "sex", "value"]] + out)


if __name__ == "__main__":
    src, dst = Path(sys.argv[1]), Path(sys.argv[2])
    ansur(src, dst)
    cdc(src, dst)
    ncd(src, dst)
