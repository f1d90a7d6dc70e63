# The libraries of the web build: SDL2, Bullet, Dear ImGui and SQLite built by
# scripts/web-libraries from Debian's source packages (their folders come in as
# CROSSING_WEB_<NAME>), the header-only ones from the host, and WebGL 2 and OpenAL from
# emscripten. Each gets the target name the desktop build finds it under.
foreach(name SDL2 BULLET IMGUI SQLITE3)
  if(NOT IS_DIRECTORY "${CROSSING_WEB_${name}}")
    message(FATAL_ERROR "CROSSING_WEB_${name} names no folder: configure the web build through scripts/web")
  endif()
endforeach()

# The host's header-only libraries, each alone in a folder: /usr/include itself would
# shadow emscripten's C library.
set(CROSSING_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
foreach(folder glm nlohmann CLI stb)
  file(MAKE_DIRECTORY "${CROSSING_HOST_HEADERS}")
  if(NOT EXISTS "${CROSSING_HOST_HEADERS}/${folder}")
    file(CREATE_LINK "/usr/include/${folder}" "${CROSSING_HOST_HEADERS}/${folder}" SYMBOLIC)
  endif()
endforeach()
set(STB_IMAGE_WRITE_DIR "${CROSSING_HOST_HEADERS}/stb" CACHE PATH "" FORCE)

function(crossing_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LINK;DEFINE" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${ARG_LINK}" INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINE}")
endfunction()

crossing_web_library(nlohmann_json::nlohmann_json INCLUDE "${CROSSING_HOST_HEADERS}")
crossing_web_library(CLI11::CLI11 INCLUDE "${CROSSING_HOST_HEADERS}")
crossing_web_library(PkgConfig::SQLITE3 INCLUDE "${CROSSING_WEB_SQLITE3}/include"
  LINK "${CROSSING_WEB_SQLITE3}/lib/libsqlite3.a")
crossing_web_library(PkgConfig::BULLET INCLUDE "${CROSSING_WEB_BULLET}/include"
  LINK "${CROSSING_WEB_BULLET}/lib/libbullet.a")
crossing_web_library(PkgConfig::SDL2 INCLUDE "${CROSSING_WEB_SDL2}/include/SDL2"
  LINK "${CROSSING_WEB_SDL2}/lib/libSDL2.a")
crossing_web_library(PkgConfig::IMGUI INCLUDE "${CROSSING_WEB_IMGUI}/include"
  LINK "${CROSSING_WEB_IMGUI}/lib/libimgui.a" DEFINE IMGUI_IMPL_OPENGL_ES3)
crossing_web_library(OpenGL::GL LINK "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
crossing_web_library(PkgConfig::OPENAL LINK "-lopenal")

# emcc's link step runs Node, which finds Debian's packaged modules only through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env NODE_PATH=/usr/share/nodejs)

# libc++ 13 keeps coroutines under std::experimental (see platform/runtime/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Helpers kept for the desktop's display checks go unused here; the desktop build still
# reports any that are unused everywhere.
add_compile_options(-Wno-unused-function)
