# The page: the game linked for the browser beside its shell, with the interface font cut
# down to the characters the interface can show, preloaded where the desktop finds it.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(CROSSING_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)

# The characters come from the same list the interface's glyph range is built from.
add_executable(font_characters web/font_characters.cpp)
target_link_libraries(font_characters PRIVATE crossing_scene)
set(characters "${CMAKE_BINARY_DIR}/font-characters.txt")
set(subset "${CMAKE_BINARY_DIR}/interface-font.ttf")
add_custom_command(OUTPUT "${subset}"
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --no-experimental-fetch $<TARGET_FILE:font_characters> > "${characters}"
  COMMAND ${PYFTSUBSET} "${CROSSING_FONT}" --font-number=0 "--text-file=${characters}"
    "--output-file=${subset}" --no-hinting --desubroutinize --layout-features=
  DEPENDS font_characters "${CROSSING_FONT}" VERBATIM)
add_custom_target(interface_font DEPENDS "${subset}")

target_sources(crossing PRIVATE src/program/web_main.cpp src/platform/app/web_runner.cpp)
set_source_files_properties(src/program/main.cpp PROPERTIES HEADER_FILE_ONLY ON)
add_dependencies(crossing interface_font)
set_target_properties(crossing PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/page")
set_property(TARGET crossing APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html" "${subset}")
target_link_options(crossing PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -lidbfs.js -sEXPORTED_FUNCTIONS=_main,_crossing_console,_crossing_flush
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,addRunDependency,removeRunDependency
  -sMINIFY_HTML=0 "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
  "--preload-file=${subset}@${CROSSING_FONT}")

# The page as served: icons, manifest, service worker, sizes for the progress bar, and a
# gzip and a brotli copy beside each file (see web/pack.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(BROTLI brotli REQUIRED)
set(packed "${CMAKE_BINARY_DIR}/page-packed.stamp")
add_custom_command(OUTPUT "${packed}"
  COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/web/pack.py" "${CMAKE_BINARY_DIR}/page"
  COMMAND ${CMAKE_COMMAND} -E touch "${packed}"
  DEPENDS crossing web/pack.py web/icon.py web/manifest.webmanifest web/service-worker.js
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" VERBATIM)
add_custom_target(page ALL DEPENDS "${packed}")
