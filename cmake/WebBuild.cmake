# The browser build (emcmake, the `web` preset): the same sources compiled with emscripten to
# WebAssembly. Its system root has its own C++ library, OpenAL and OpenGL ES, but none of the
# header-only libraries, so the Debian packages' headers are linked into a folder of their own:
# adding /usr/include itself would bring the host's C library in.
set(LL_WEB_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${LL_WEB_HEADERS})
foreach(header nlohmann glm stb/stb_image.h stb/stb_image_write.h stb/stb_truetype.h)
  get_filename_component(name ${header} NAME)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "/usr/include/${header} is missing; run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${header} ${LL_WEB_HEADERS}/${name} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${LL_WEB_HEADERS})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${LL_WEB_HEADERS})
set(OPENAL_INCLUDE_DIR ${EMSCRIPTEN_SYSROOT}/include/AL)

# Catching is on: the level and script readers report a broken file from the JSON parser's
# exception, and without it a throw ends the page.
set(LL_WEB_EXCEPTIONS -sDISABLE_EXCEPTION_CATCHING=0)
set(LL_WEB_PLATFORM ${CMAKE_SOURCE_DIR}/src/engine/platform/web)
# The game's own page around the engine: its shell, manifest, icon and service worker.
set(LL_WEB_PAGE ${CMAKE_SOURCE_DIR}/src/app/web)
# The home screen's PNG icons are drawn from the SVG one, the font is cut down to the signs the
# game writes, and the page's files are sent compressed.
foreach(tool rsvg-convert brotli pyftsubset)
  string(MAKE_C_IDENTIFIER ${tool} variable)
  find_program(LL_${variable} ${tool})
  if(NOT LL_${variable})
    message(FATAL_ERROR "${tool} is missing; run scripts/setup")
  endif()
endforeach()

function(ll_web_engine target)
  target_include_directories(${target} SYSTEM PRIVATE ${LL_WEB_HEADERS})
  # Debian's libstb has the stb bodies the desktop links; here they are compiled in, as the
  # library's authors wrote them, so their warnings are not ours.
  set_source_files_properties(${LL_WEB_PLATFORM}/StbBodies.cpp PROPERTIES COMPILE_OPTIONS -w)
endfunction()

add_compile_options(${LL_WEB_EXCEPTIONS})
# Its C++ library has coroutines only under std::experimental (src/engine/Coroutine.h), which its
# compiler calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The page: index.html with the game's script, its WebAssembly, the preloaded files (the
# shipped data, the levels and the font), the manifest, the icons and the service worker, each
# beside its compressed copies. The maskable icon keeps the drawing inside the middle 80%, the
# part that every home screen's mask leaves, on the icon's own green.
function(ll_web_page target)
  set(page ${CMAKE_BINARY_DIR}/page)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  # The font's glyphs for the blocks the game's text draws on (engine/render/Font.cpp bakes
  # ASCII and a few signs and arrows), with their kerning, and without the hinting that the
  # game's own rasteriser does not read: a tenth of the face, and of the page's data.
  set(fontSubset ${CMAKE_BINARY_DIR}/font/DejaVuSans-Bold.ttf)
  string(JOIN "," fontBlocks U+0020-007E U+00A0-00FF U+2000-206F U+2190-21FF U+25A0-25FF
         U+2600-26FF U+FFFD)
  add_custom_command(OUTPUT ${fontSubset}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
    COMMAND ${LL_pyftsubset} ${font} --output-file=${fontSubset} --unicodes=${fontBlocks}
            --legacy-kern --layout-features=* --no-hinting
    DEPENDS ${font} VERBATIM)
  add_custom_target(${target}-font DEPENDS ${fontSubset})
  add_dependencies(${target} ${target}-font)
  set_target_properties(${target} PROPERTIES SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${page})
  target_link_options(${target} PRIVATE
    ${LL_WEB_EXCEPTIONS}
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sMINIFY_HTML=0
    -sEXPORTED_RUNTIME_METHODS=FS
    -lopenal -lidbfs.js
    "SHELL:--pre-js ${LL_WEB_PLATFORM}/pre.js"
    "SHELL:--pre-js ${LL_WEB_PAGE}/page.js"
    "SHELL:--shell-file ${LL_WEB_PAGE}/shell.html"
    # The game finds its assets beside itself and its font where Debian puts it.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${fontSubset}@${font}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${LL_WEB_PLATFORM}/pre.js ${LL_WEB_PAGE}/page.js ${LL_WEB_PAGE}/shell.html ${LL_WEB_PAGE}/sw.js
    ${LL_WEB_PAGE}/icon.svg ${LL_WEB_PAGE}/manifest.webmanifest ${fontSubset})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${page}/line-legion.html ${page}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${LL_WEB_PAGE}/icon.svg ${LL_WEB_PAGE}/manifest.webmanifest
            ${page}
    COMMAND ${LL_rsvg_convert} -w 192 -h 192 -o ${page}/icon-192.png ${LL_WEB_PAGE}/icon.svg
    COMMAND ${LL_rsvg_convert} -w 512 -h 512 -o ${page}/icon-512.png ${LL_WEB_PAGE}/icon.svg
    COMMAND ${LL_rsvg_convert} --page-width 512 --page-height 512 --left 51 --top 51 -w 410
            -h 410 -b "#2e7d32" -o ${page}/icon-maskable-512.png ${LL_WEB_PAGE}/icon.svg
    COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DSOURCE=${LL_WEB_PAGE} -DBROTLI=${LL_brotli}
            -P ${CMAKE_SOURCE_DIR}/cmake/FinishWebPage.cmake
    COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -P ${CMAKE_SOURCE_DIR}/cmake/ReportWebSizes.cmake
    VERBATIM)
endfunction()
