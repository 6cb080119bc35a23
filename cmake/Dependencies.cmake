# The libraries of scripts/packages.txt, as imported targets.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(pugixml REQUIRED)
pkg_check_modules(Device REQUIRED IMPORTED_TARGET
    sdl2 libpng freetype2 fontconfig libsodium)
pkg_check_modules(Wbxml REQUIRED IMPORTED_TARGET libwbxml2)

# Only for their headers: they are loaded with the first picture that needs them.
pkg_check_modules(Decoders REQUIRED SDL2_image libtiff-4)

# The UTF-16 expat exports the same symbols as the UTF-8 one that fontconfig and libwbxml load.
# Linked shared it would answer their calls too, so it is linked statically and kept out of the
# executable's dynamic symbols.
add_library(ExpatWide INTERFACE)
target_compile_definitions(ExpatWide INTERFACE XML_UNICODE)
target_link_libraries(ExpatWide INTERFACE -l:libexpatw.a)
target_link_options(ExpatWide INTERFACE LINKER:--exclude-libs,libexpatw.a)
