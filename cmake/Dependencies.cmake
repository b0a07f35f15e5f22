# Every library comes from a Debian 12 package; scripts/install-deps.sh installs them.
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CURL REQUIRED)
# Downloaded pictures: JPEGs are decoded with libjpeg itself (to bound their scans and refuse
# damaged ones), and PNGs are looked through with zlib before libpng decodes them.
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)

# SDL2 and its satellites: Debian ships pkg-config files for all four.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
add_library(SDL2::SDL2 ALIAS PkgConfig::SDL2)
add_library(SDL2_ttf::SDL2_ttf ALIAS PkgConfig::SDL2_TTF)
add_library(SDL2_image::SDL2_image ALIAS PkgConfig::SDL2_IMAGE)
add_library(SDL2_mixer::SDL2_mixer ALIAS PkgConfig::SDL2_MIXER)

pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
add_library(FFmpeg::FFmpeg ALIAS PkgConfig::FFMPEG)

if(FIAR_BUILD_TESTS)
  find_package(GTest REQUIRED)
  # The tests' local HTTP server (Debian builds it as a shared library).
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  add_library(CppHttplib::CppHttplib ALIAS PkgConfig::CPP_HTTPLIB)
endif()
if(FIAR_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
