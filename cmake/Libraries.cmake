# The Debian packages behind these are listed in scripts/packages.txt.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(CLI11 REQUIRED)
pkg_check_modules(DESKTOP REQUIRED IMPORTED_TARGET imgui sdl2 SDL2_image vorbisfile glesv2 freetype2 fontconfig libcurl
                  tomlplusplus)
pkg_check_modules(CRYPTO REQUIRED IMPORTED_TARGET libcrypto)

if(GLOAMVALE_TESTS)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
