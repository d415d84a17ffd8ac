#!/usr/bin/env bash
# The Debian package of this build, installed and used as a user would:
# cpack makes it, dpkg installs it, the installed figuranto-cli runs from
# /usr/bin and finds its data in /usr/share/figuranto, then the package is
# purged again, also when a step fails, so the machine is left as it was.
#   deb_smoke.sh CPACK BUILD_DIR GUI(ON|OFF)
# Skipped (77) without root or dpkg, and when a figuranto package is
# already installed: that one is the user's and is left alone.
set -euo pipefail
cpack=$1 build=$2 gui=$3
package=figuranto
skipped=77

if [ "$(id -u)" -ne 0 ]; then
    echo "not root: skipped"
    exit $skipped
fi
for tool in dpkg dpkg-deb dpkg-shlibdeps; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit $skipped; }
done
if dpkg-query -W -f='${Status}' $package 2>/dev/null | grep -qv 'not-installed'; then
    echo "a $package package is already on this machine: skipped"
    exit $skipped
fi

work=$(mktemp -d)
touched=no
# dpkg refuses to run while another process holds its lock (an apt run
# elsewhere on the machine): wait for it rather than fail.
dpkg_waiting() {
    local attempt
    for attempt in $(seq 60); do
        if dpkg "$@" 2>"$work/dpkg.err"; then return 0; fi
        grep -q 'lock' "$work/dpkg.err" || { cat "$work/dpkg.err" >&2; return 1; }
        sleep 2
    done
    cat "$work/dpkg.err" >&2
    return 1
}
cleanup() {
    local status=$?
    if [ $touched = yes ]; then
        dpkg_waiting --purge $package >/dev/null || status=1
        if dpkg-query -W -f='${Status}' $package 2>/dev/null | grep -qv 'not-installed'; then
            echo "the package is still installed after --purge" >&2
            status=1
        fi
    fi
    rm -rf "$work"
    exit $status
}
trap cleanup EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/${package}_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# dpkg-shlibdeps named the libraries the programs link.
required=(libpng16-16 libstdc++6)
if [ "$gui" = ON ]; then required+=(libqt6widgets6 libqt6printsupport6); fi
for library in "${required[@]}"; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
        { echo "Depends lacks $library"; exit 1; }
done

# From here on the package may be on the machine, even half installed.
touched=yes
dpkg_waiting -i "$deb" >"$work/dpkg.log" || { cat "$work/dpkg.log"; exit 1; }

/usr/bin/figuranto-cli --help >"$work/help.txt"
grep -q "^Usage: figuranto-cli COMMAND" "$work/help.txt" || { cat "$work/help.txt"; exit 1; }
# The data files are found by the install rule alone.
(
    cd "$work"
    env -u FIGURANTO_DATA_DIR /usr/bin/figuranto-cli figure --sex f --population 1 --percentile 50 \
        --body-type average --out "$work/one.fgp"
)
test -s "$work/one.fgp"
for file in /usr/share/man/man1/figuranto-cli.1 /usr/share/mime/packages/figuranto.xml; do
    test -f "$file" || { echo "the package has no $file"; exit 1; }
done
if [ "$gui" = ON ]; then
    test -x /usr/bin/figuranto || { echo "the package has no /usr/bin/figuranto"; exit 1; }
fi
echo "installed, ran and will be purged: $(basename "$deb")"
