# Installation and the Debian package (cpack, or tools/package.sh).
# Laid out as Debian lays out games: the executable in /usr/games, the
# manual page in section 6, the documentation and the examples under
# /usr/share/doc/kivo. The package depends on the runtime libraries the
# executable links, as dpkg-shlibdeps finds them, and on the two it opens
# when a game first needs them (SDL_mixer and libmodplug, which
# dpkg-shlibdeps cannot see), at the versions their packages' shlibs files
# name; the default font is built into the executable, so no font package
# is needed.

install(TARGETS kivo RUNTIME DESTINATION games)

# Debian keeps manual pages compressed.
set(KIVO_MANUAL_PAGE ${CMAKE_BINARY_DIR}/kivo.6.gz)
add_custom_command(OUTPUT ${KIVO_MANUAL_PAGE}
	COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/docs/kivo.6 > ${KIVO_MANUAL_PAGE}
	DEPENDS ${CMAKE_SOURCE_DIR}/docs/kivo.6
	VERBATIM)
add_custom_target(kivo_manual_page ALL DEPENDS ${KIVO_MANUAL_PAGE})
install(FILES ${KIVO_MANUAL_PAGE} DESTINATION share/man/man6)

# The folders are installed as they are when the package is made.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION share/doc/kivo
	PATTERN kivo.6 EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION share/doc/kivo/examples OPTIONAL)

set(KIVO_PACKAGE_MAINTAINER "Kivo developers <kivo@localhost>"
	CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kivo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KIVO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "runtime for 2D games written in Lua 5.1")
set(CPACK_PACKAGE_DESCRIPTION "Kivo runs games written in Lua 5.1 (a folder or a zip archive with
main.lua) on a 320x240 software-rendered screen of 16 bits per pixel, with
sound, input, a save folder per game, physics, threads and sockets. It can
also run a game headless for a number of frames and save its last frame,
to test games without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl-mixer1.2 (>= 1.2.12), libmodplug1 (>= 1:0.8.9.0)")
include(CPack)
