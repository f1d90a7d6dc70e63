# The game window: SDL2 with an OpenGL 3.3 context, the renderer and the Dear ImGui
# interface. Without these libraries the program is built headless-only.
# The web build (cmake/web.cmake) has made these targets already.
if(NOT EMSCRIPTEN)
  pkg_check_modules(IMGUI QUIET IMPORTED_TARGET imgui)
  pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
  find_package(OpenGL QUIET COMPONENTS OpenGL)
endif()
find_path(STB_IMAGE_WRITE_DIR stb_image_write.h PATH_SUFFIXES stb)

set(CROSSING_WINDOW_MISSING "")
if(NOT TARGET PkgConfig::IMGUI)
  list(APPEND CROSSING_WINDOW_MISSING "imgui (libimgui-dev)")
endif()
if(NOT TARGET PkgConfig::SDL2)
  list(APPEND CROSSING_WINDOW_MISSING "sdl2 (libsdl2-dev)")
endif()
if(NOT TARGET OpenGL::GL)
  list(APPEND CROSSING_WINDOW_MISSING "OpenGL (libgl-dev)")
endif()
if(NOT STB_IMAGE_WRITE_DIR)
  list(APPEND CROSSING_WINDOW_MISSING "stb_image_write.h (libstb-dev)")
endif()

if(CROSSING_WINDOW_MISSING)
  list(JOIN CROSSING_WINDOW_MISSING ", " missing)
  message(STATUS "Building without the game window; missing: ${missing}")
  return()
endif()

file(GLOB RENDER_SOURCES CONFIGURE_DEPENDS src/platform/render/*.cpp)
add_library(crossing_window STATIC ${RENDER_SOURCES} src/platform/app/window.cpp src/platform/app/window_runner.cpp
  src/platform/app/window_replay.cpp src/platform/app/window_view.cpp)
# imgui before sdl2: the static ImGui archive holds the SDL backend.
target_link_libraries(crossing_window PUBLIC crossing_platform PkgConfig::IMGUI PkgConfig::SDL2 OpenGL::GL)
target_include_directories(crossing_window SYSTEM PRIVATE ${STB_IMAGE_WRITE_DIR})
target_compile_definitions(crossing_window PUBLIC CROSSING_HAVE_WINDOW)

# What the game looks like, drawn through the renderer's SceneLook: the layer between the
# scene data and the program (CROSSING_GAME_LAYERS in CMakeLists.txt).
file(GLOB LOOKS_SOURCES CONFIGURE_DEPENDS src/looks/*.cpp)
add_library(crossing_looks STATIC ${LOOKS_SOURCES})
target_link_libraries(crossing_looks PUBLIC crossing_scene crossing_window)

target_link_libraries(crossing_program PUBLIC crossing_looks)
if(TARGET crossing_engine_tests)
  target_link_libraries(crossing_engine_tests PRIVATE crossing_window)
endif()
if(TARGET render_bench)
  target_link_libraries(render_bench PRIVATE crossing_window)
endif()
