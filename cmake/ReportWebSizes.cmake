# Prints what a first load of the page transfers: each file's size as built, and as its gzip and
# brotli copies (cmake/FinishWebPage.cmake) send it, and the sums.
set(total 0)
set(totalGzip 0)
set(totalBrotli 0)
foreach(name index.html line-legion.js line-legion.wasm line-legion.data manifest.webmanifest
             icon.svg sw.js)
  file(SIZE ${PAGE}/${name} size)
  file(SIZE ${PAGE}/${name}.gz gzipSize)
  file(SIZE ${PAGE}/${name}.br brotliSize)
  math(EXPR total "${total} + ${size}")
  math(EXPR totalGzip "${totalGzip} + ${gzipSize}")
  math(EXPR totalBrotli "${totalBrotli} + ${brotliSize}")
  math(EXPR kb "${size} / 1024")
  math(EXPR gzipKb "${gzipSize} / 1024")
  math(EXPR brotliKb "${brotliSize} / 1024")
  message(STATUS "web page: ${name}: ${kb} KB, ${gzipKb} KB gzip, ${brotliKb} KB brotli")
endforeach()
math(EXPR kb "${total} / 1024")
math(EXPR gzipKb "${totalGzip} / 1024")
math(EXPR brotliKb "${totalBrotli} / 1024")
message(STATUS "web page: first load ${kb} KB, ${gzipKb} KB gzip, ${brotliKb} KB brotli "
               "(goal: at most 700 KB brotli)")
