#!/usr/bin/env bash
# Checks a desktop-integration file with the tool a desktop itself reads it
# with, failing on any warning:
#   validate.sh desktop FILE      desktop-file-validate
#   validate.sh appstream FILE    appstreamcli validate --no-net
#   validate.sh mime FILE TYPE GLOB MAGIC...
#                                 update-mime-database into a scratch folder;
#                                 the type must come out known, with its glob
#                                 and every magic string
#   validate.sh man FILE...       groff with every warning on
# Exits 77 (skipped) when the tool is not installed.
set -euo pipefail
kind=$1
shift
skipped=77

need() {
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "$1 is not installed: skipped"
        exit $skipped
    fi
}

# Runs a command; any output on its error stream fails the check too.
quiet() {
    local err
    err=$("$@" 2>&1 >/dev/null) || { echo "$err"; return 1; }
    if [ -n "$err" ]; then
        echo "$err"
        return 1
    fi
}

case $kind in
desktop)
    need desktop-file-validate
    out=$(desktop-file-validate "$1" 2>&1) || { echo "$out"; exit 1; }
    # It reports hints and deprecations on standard output with status 0.
    if [ -n "$out" ]; then echo "$out"; exit 1; fi
    ;;
appstream)
    need appstreamcli
    appstreamcli validate --no-net --no-color "$1"
    ;;
mime)
    need update-mime-database
    file=$1 type=$2 glob=$3
    shift 3
    data_home=$(mktemp -d)
    trap 'rm -rf "$data_home"' EXIT
    # Inside a data folder it searches, or it adds a note on its error stream.
    scratch=$data_home/mime
    mkdir -p "$scratch/packages"
    cp "$file" "$scratch/packages/"
    XDG_DATA_HOME=$data_home quiet update-mime-database "$scratch"
    test -f "$scratch/$type.xml" || { echo "update-mime-database did not make $type"; exit 1; }
    grep -qxF "50:$type:$glob" "$scratch/globs2" || { echo "no glob $glob for $type"; cat "$scratch/globs2"; exit 1; }
    for magic in "$@"; do
        grep -aqF "$magic" "$scratch/magic" || { echo "no magic '$magic' for $type"; exit 1; }
    done
    ;;
man)
    need groff
    for page in "$@"; do
        quiet groff -man -Tutf8 -ww -z "$page" || { echo "groff warns about $page"; exit 1; }
        # A page that renders to almost nothing has lost its macros.
        lines=$(groff -man -Tutf8 "$page" 2>/dev/null | wc -l)
        [ "$lines" -gt 20 ] || { echo "$page renders to $lines lines"; exit 1; }
    done
    ;;
*)
    echo "validate.sh: unknown kind '$kind'" >&2
    exit 2
    ;;
esac
