# Run by CPack on the package's staging folder before it is packed: Debian keeps games' programs
# in /usr/games rather than /usr/bin. The game still finds its files, since it looks in
# ../share/line-legion beside its executable, and /usr/games is on a Debian user's PATH.
file(GLOB staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
if(NOT staged)
  message(FATAL_ERROR "no usr/bin under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(bin ${staged})
  get_filename_component(usr ${bin} DIRECTORY)
  file(RENAME ${bin} ${usr}/games)
endforeach()
