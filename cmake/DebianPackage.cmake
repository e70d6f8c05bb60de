# The desktop game as a Debian package: `cpack -G DEB` in the build tree writes
# line-legion_<version>_<arch>.deb from the install rules, with the shared libraries' packages
# found by dpkg-shlibdeps and the rest named here. scripts/check-package builds and checks it.
set(CPACK_PACKAGE_NAME line-legion)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Line Legion developers <developers@linelegion.org>")
set(CPACK_PACKAGE_VENDOR "Line Legion developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "battle game where a drawn line becomes soldiers")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A single-player battle game made for touch screens: the player draws a line\n"
    "on the track, every few points of it become a soldier, and the soldiers run\n"
    "at enemy waves past multiplier gates and walls to a half-way and a final\n"
    "boss. The mouse is the finger; touch screens work too.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the game links are found from the binary; the font and libGL are opened by path
# or by name at run time (libepoxy loads libGL itself), so no linked library brings them in. A
# software GL driver lets the game open its window on a machine without a GPU driver.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# The default build keeps line tables for stack traces; a package ships the plain program.
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianGamesFolder.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)

# A Debian package documents itself: its copyright and changelog in /usr/share/doc/<package> and
# a manual page, the last two compressed as Debian tools do it (the most, and without a name or
# time stamp in the header).
function(ll_gzipped source gzipped)
  add_custom_command(OUTPUT ${gzipped} COMMAND gzip -9 -n -c ${source} > ${gzipped}
                     DEPENDS ${source})
endfunction()
set(LL_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
set(LL_MANUAL_GZ ${CMAKE_BINARY_DIR}/line-legion.6.gz)
ll_gzipped(${CMAKE_SOURCE_DIR}/desktop/changelog ${LL_CHANGELOG_GZ})
ll_gzipped(${CMAKE_SOURCE_DIR}/desktop/line-legion.6 ${LL_MANUAL_GZ})
add_custom_target(ll_package_docs ALL DEPENDS ${LL_CHANGELOG_GZ} ${LL_MANUAL_GZ})
# A build of the game alone (scripts/play) installs too.
add_dependencies(line-legion ll_package_docs)
install(FILES desktop/copyright ${LL_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/line-legion)
install(FILES ${LL_MANUAL_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
