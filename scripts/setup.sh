#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running FigurantoPRO need.
# Only what is missing is installed; runs as root or through sudo.
# With the word "fuzz" it also installs clang and libFuzzer (scripts/fuzz.sh).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libpng-dev zlib1g-dev
  libgif-dev      # GIF pictures and animated recordings
  libassimp-dev   # glTF export
  qt6-base-dev qt6-base-dev-tools libgl-dev
  xvfb xauth
  imagemagick  # screenshots of the program under Xvfb for docs/ (import, montage)
  xdotool      # drives the program under Xvfb for the docs/ screenshots of dialogs
  locales
  hershey-fonts-data  # the source of the stroke fonts (tools/fontgen/make_stroke_fonts.py)
  # The packaging tests check the desktop files with the tools desktops use,
  # render the manual pages and build the Debian package (dpkg-shlibdeps).
  desktop-file-utils appstream shared-mime-info groff-base dpkg-dev
  # Real readers that the tests check exported files with.
  python3-ezdxf assimp-utils libwmf-bin hp2xx poppler-utils librsvg2-bin
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
