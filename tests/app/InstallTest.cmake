# `cmake --install` into a fresh prefix, then the installed game run from another folder: it must
# find its level files and ability catalogue under <prefix>/share/line-legion.
# Run by CTest with -DBUILD_DIR=<build tree> -DWORK=<scratch folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/elsewhere")
set(prefix "${WORK}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
foreach(installed bin/line-legion share/line-legion/data/abilities.json
                  share/line-legion/levels/group1.json share/applications/line-legion.desktop
                  share/icons/hicolor/scalable/apps/line-legion.svg
                  share/metainfo/org.linelegion.linelegion.metainfo.xml)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "the install has no ${installed}")
  endif()
endforeach()
execute_process(COMMAND "${prefix}/bin/line-legion" --headless --frames 10 --scene 3
                        --data-dir "${WORK}/data"
                WORKING_DIRECTORY "${WORK}/elsewhere"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "the installed game (status ${status}) said:\n${errors}")
endif()
