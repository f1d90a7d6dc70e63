# The sound device on OpenAL. Without OpenAL the same file builds a stand-in that reports
# "no sound device", so the program and its tests link either way; the clips themselves
# are synthesised by our own code (the engine's synthesiser, the game's recipes in
# src/sounds) and need no library.
if(NOT EMSCRIPTEN)
  pkg_check_modules(OPENAL QUIET IMPORTED_TARGET openal)
endif()

add_library(crossing_audio_device STATIC src/platform/audio/openal_device.cpp)
target_link_libraries(crossing_audio_device PUBLIC crossing_platform)
if(TARGET PkgConfig::OPENAL)
  target_link_libraries(crossing_audio_device PRIVATE PkgConfig::OPENAL)
  target_compile_definitions(crossing_audio_device PUBLIC CROSSING_HAVE_OPENAL)
  # OpenAL Soft reaches ALSA through the same libasound: its error lines can be silenced.
  if(NOT EMSCRIPTEN)
    pkg_check_modules(ALSA QUIET IMPORTED_TARGET alsa)
  endif()
  if(ALSA_FOUND)
    target_link_libraries(crossing_audio_device PRIVATE PkgConfig::ALSA)
    target_compile_definitions(crossing_audio_device PRIVATE CROSSING_HAVE_ALSA)
  endif()
else()
  message(STATUS "OpenAL not found (pkg-config openal, libopenal-dev): the game builds without sound output")
endif()
if(TARGET crossing_engine_tests)
  target_link_libraries(crossing_engine_tests PRIVATE crossing_audio_device)
endif()
if(TARGET crossing_window)
  target_link_libraries(crossing_window PUBLIC crossing_audio_device)
endif()

# Every start-up synthesises the game's clips; optimised, that stays quick in debug
# builds too, where every test run and headless game pays for it.
set_source_files_properties(
  src/platform/audio/synth.cpp src/platform/audio/music_synth.cpp src/sounds/clip_library.cpp src/sounds/music_tracks.cpp
  PROPERTIES COMPILE_OPTIONS -O2)
