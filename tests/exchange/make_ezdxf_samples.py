#!/usr/bin/python3
"""Writes the DXF samples the import tests read: the same drawing in the
R12, R2000 and R2018 releases, ASCII and binary, as ezdxf writes them.

Usage: make_ezdxf_samples.py DIRECTORY
"""
import sys

import ezdxf


def fill(doc):
    doc.layers.add("LINES", color=1)
    doc.layers.add("CIRCLES", color=3)
    msp = doc.modelspace()
    msp.add_line((0, 0, 0), (5, 0, 0), dxfattribs={"layer": "LINES"})
    msp.add_circle((10, 0), 2, dxfattribs={"layer": "CIRCLES"})
    # A closed outline: LWPOLYLINE from R2000 on, a POLYLINE in R12.
    msp.add_lwpolyline([(0, 5), (4, 5), (4, 8)], close=True) if doc.dxfversion > "AC1009" else \
        msp.add_polyline2d([(0, 5), (4, 5), (4, 8)], close=True)
    msp.add_3dface([(0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)])
    cube = msp.add_polyface()
    v = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]
    for f in ((0, 1, 2, 3), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)):
        cube.append_face([v[i] for i in f])
    block = doc.blocks.new(name="PAIR")
    block.add_line((0, 0), (1, 0))
    block.add_line((0, 0), (0, 1))
    msp.add_blockref("PAIR", (20, 0))
    msp.add_blockref("PAIR", (30, 0), dxfattribs={"rotation": 90})


def main():
    out = sys.argv[1]
    for name, version in (("R12", "R12"), ("R2000", "R2000"), ("R2018", "R2018")):
        doc = ezdxf.new(version)
        fill(doc)
        doc.saveas(f"{out}/{name}-ascii.dxf")
        doc.saveas(f"{out}/{name}-binary.dxf", fmt="bin")


if __name__ == "__main__":
    main()
