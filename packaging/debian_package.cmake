# The Debian package made by `cpack -G DEB` (scripts/package.sh): everything
# `cmake --install` puts under /usr. dpkg-shlibdeps reads the programs'
# linked libraries for the dependencies (Qt 6, libpng, the C++ runtime and
# whatever else they come to link), so the list cannot go stale.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME figuranto)
set(CPACK_PACKAGE_VENDOR FigurantoPRO)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3-D human figures for ergonomic design")
set(CPACK_PACKAGE_DESCRIPTION
  "FigurantoPRO builds human figures from anthropometric populations, poses them within their joint limits, models the workplace around them and analyses joint loads, balance and lifting. figuranto-cli does the same batch work on drawings without a display.")
set(CPACK_PACKAGE_CONTACT "FigurantoPRO developers <figuranto@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
include(CPack)
