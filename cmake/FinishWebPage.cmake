# Finishes the built page in PAGE: writes the WebAssembly's size into index.html and the
# service worker (SOURCE/sw.js) with the build's version, a digest of every other file the worker
# keeps, and puts a gzip and a brotli copy beside each file that compresses, for a server
# (scripts/serve-web, or any static host) to send as they are. Run again on a changed copy of a
# page, it makes that copy a build of its own.
set(kept index.html line-legion.js line-legion.wasm line-legion.data manifest.webmanifest
         icon.svg icon-192.png icon-512.png icon-maskable-512.png)
set(compressed index.html line-legion.js line-legion.wasm line-legion.data manifest.webmanifest
               icon.svg sw.js)

# The page's loading bar counts the WebAssembly's bytes against its size.
file(SIZE ${PAGE}/line-legion.wasm wasmBytes)
file(READ ${PAGE}/index.html index)
string(REPLACE "@WASM_BYTES@" ${wasmBytes} index "${index}")
file(WRITE ${PAGE}/index.html "${index}")

set(digests "")
foreach(name ${kept})
  file(SHA256 ${PAGE}/${name} digest)
  string(APPEND digests "${digest} ${name}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
configure_file(${SOURCE}/sw.js ${PAGE}/sw.js @ONLY)

foreach(name ${compressed})
  execute_process(COMMAND gzip -9 -n -c ${PAGE}/${name} OUTPUT_FILE ${PAGE}/${name}.gz
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${BROTLI} -q 11 -f -o ${PAGE}/${name}.br ${PAGE}/${name}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
message(STATUS "web page: version ${PAGE_VERSION}")
