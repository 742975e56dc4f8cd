# Every dependency is a Debian package (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(glm REQUIRED)
find_package(TinyGLTF REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Freetype REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
# The data build renders the music and the musical cues with FluidSynth and a General MIDI font.
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
set(SORVANE_SOUND_FONT "/usr/share/sounds/sf2/TimGM6mb.sf2" CACHE FILEPATH "General MIDI sound font of the data build")

# stb is header and archive: stb_image, stb_image_write, stb_truetype are compiled into libstb.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(sorvane_stb INTERFACE)
target_include_directories(sorvane_stb SYSTEM INTERFACE "${STB_INCLUDE_DIR}")
target_link_libraries(sorvane_stb INTERFACE "${STB_LIBRARY}")

if(SORVANE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SORVANE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
