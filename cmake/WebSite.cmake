# Assembles the web site: the compiled game, its page, the manifest, icons drawn from the game's art,
# and a service worker that knows every file by name and the whole site by one content hash.
# cmake -DBUILT=dir -DPAGE=dir -DSITE=dir -DART=dir -DRSVG=program -P WebSite.cmake
file(MAKE_DIRECTORY ${SITE})
foreach(part lumorisle.js lumorisle.wasm lumorisle.data)
  file(COPY_FILE ${BUILT}/${part} ${SITE}/${part} ONLY_IF_DIFFERENT)
endforeach()
foreach(part index.html manifest.webmanifest)
  file(COPY_FILE ${PAGE}/${part} ${SITE}/${part} ONLY_IF_DIFFERENT)
endforeach()

# The icon: the blue jewel of the board on a rounded tile of the page's colour.
file(READ ${ART}/Jewels/Jewel_Blue.svg _jewel)
string(REGEX REPLACE "<\\?xml[^>]*>" "" _jewel "${_jewel}")
string(REGEX REPLACE "^[ \t\r\n]*<svg([^>]*) width=\"[^\"]*\" height=\"[^\"]*\"" "<svg\\1 x=\"80\" y=\"80\" width=\"352\" height=\"352\"" _jewel "${_jewel}")
file(WRITE ${SITE}/icon.svg
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">"
  "<defs><linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
  "<stop offset=\"0\" stop-color=\"#2b4a8a\"/><stop offset=\"1\" stop-color=\"#0d1730\"/></linearGradient></defs>"
  "<rect width=\"512\" height=\"512\" rx=\"96\" fill=\"url(#tile)\"/>${_jewel}</svg>\n")
foreach(size 192 512)
  if(NOT EXISTS ${SITE}/icon-${size}.png OR ${SITE}/icon.svg IS_NEWER_THAN ${SITE}/icon-${size}.png)
    execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${SITE}/icon-${size}.png ${SITE}/icon.svg
      RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "rsvg-convert could not draw icon-${size}.png")
    endif()
  endif()
endforeach()
file(REMOVE ${SITE}/icon.svg)

set(_files index.html manifest.webmanifest icon-192.png icon-512.png lumorisle.js lumorisle.wasm lumorisle.data)
set(_hashes "")
set(_list "    \"./\"")
foreach(f IN LISTS _files)
  file(SHA256 ${SITE}/${f} _h)
  string(APPEND _hashes "${_h}")
  string(APPEND _list ",\n    \"${f}\"")
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING ${_version} 0 16 LUMORISLE_SITE_VERSION)
set(LUMORISLE_SITE_FILES "${_list}")
configure_file(${PAGE}/sw.js.in ${SITE}/sw.js @ONLY)
