#!/bin/sh
# A seated assembly workstation modelled with figuranto-cli beside a figure:
# a workbench (boxes), a high stool (cylinders, a cone and a torus foot
# ring), a shelf, a parts tray (an extruded channel), a lamp (a lathe) and
# labels in three stroke fonts, and the bench's height and width dimensioned.
# Usage: examples/workstation.sh [OUT.fgp]   (figuranto-cli on the PATH,
# or FIGURANTO_CLI naming it). Inches, y up, the figure facing +z.
set -e
cli=${FIGURANTO_CLI:-figuranto-cli}
out=${1:-workstation.fgp}
rm -f "$out"
add() { "$cli" "$@" --into "$out" --out "$out" > /dev/null; }

# A 50th-percentile man, seated: thighs forward, shins down.
"$cli" figure --sex m --population 1 --percentile 50 --body-type average --out "$out" > /dev/null
for leg in LLEG RLEG; do "$cli" pose "$out" --figure 1 --piece $leg --axis x --angle -90 --out "$out" > /dev/null; done
for shin in LLOWLEG RLOWLEG; do "$cli" pose "$out" --figure 1 --piece $shin --axis x --angle 90 --out "$out" > /dev/null; done
# Forearms forward onto the bench.
for arm in LFARM RFARM; do "$cli" pose "$out" --figure 1 --piece $arm --axis x --angle -100 --out "$out" > /dev/null; done

# The high stool under the thighs: seat, column, base, foot ring.
add solid cylinder --p0 0,31.5,4 --p1 0,33,4 --p2 8,31.5,4 --facets 32
add solid cylinder --p0 0,2,4 --p1 0,31.5,4 --p2 1.2,2,4 --facets 16
add solid cone --p0 0,0,4 --p1 0,2,4 --p2 10,0,4 --p3 6,2,4 --sides 32
add solid torus --plane top --p0 0,16,4 --p1 12,16,4 --p2 12.6,16,4 --facets 32

# The workbench: a top on four legs, in front of the figure.
add solid box --p0 -30,42,14 --p1 30,43.5,44
for x in -30 28; do for z in 14 42; do
  add solid box --p0 $x,0,$z --p1 $((x + 2)),42,$((z + 2))
done; done

# A shelf above the back of the bench on two posts.
add solid box --p0 -30,60,37 --p1 30,61,44
add solid box --p0 -30,43.5,42 --p1 -28,60,44
add solid box --p0 28,43.5,42 --p1 30,60,44

# A parts tray: a channel profile drawn across the bench, extruded along it.
add shape polyline --p0 -26,43.5,30 --p1 -26,43.5,40 --more -26,47,40/-26,47,39/-26,44.5,39/-26,44.5,31/-26,47,31/-26,47,30 --closed
"$cli" extrude "$out" --shape POLYGON --plane right --p0 0,0,0 --p1 52,0,0 --caps both --out "$out" > /dev/null

# A lamp on the shelf: a profile turned about its upright axis.
add shape polyline --p0 24,61,40 --p1 24,61.6,40 --more 20.6,62,40/20.6,70,40/25,74,40/23,76,40
"$cli" lathe "$out" --shape POLYGON --p0 20,61,40 --p1 20,62,40 --segments 24 --out "$out" > /dev/null

# Labels in three stroke fonts, upright in the front view's plane.
"$cli" text "$out" --text "BENCH" --font romant --height 3 --at -26,37,45 > /dev/null
"$cli" text "$out" --text "Parts shelf" --font scriptc --height 3 --at -27,62,44 > /dev/null
"$cli" text "$out" --text "Lamp, tilt 45°" --font italicc --height 2 --at 27,70,40 > /dev/null

# The bench's height and width, dimensioned in the plane of its front edge.
"$cli" dimension "$out" --kind vertical --a 30,0,14 --b 30,43.5,14 --label-at 37,21.75,14 --height 2 > /dev/null
"$cli" dimension "$out" --kind horizontal --a -30,0,14 --b 30,0,14 --label-at 0,-6,14 --height 2 > /dev/null

rm -f "${out%.*}.BAK"
echo "$out"
