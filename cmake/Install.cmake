# Installation and the Debian package.
#
#   cmake --install build --prefix DIR        DIR/games, DIR/share/fourinrow, the desktop entry, the icon
#   cpack --config build/CPackConfig.cmake    build/fourinrow_<version>_<arch>.deb (scripts/package-check.sh)
#
# The game finds its installed assets from its own place (games/fourinrow reads share/fourinrow,
# Platform::Resources::INSTALLED_FOLDER), so the folders below are fixed, not GNUInstallDirs'.
# The executables go to games/, as Debian keeps games (on every user's PATH).

set(FIAR_DESKTOP_ID com.inhousegames.fourinrow)

install(TARGETS fourinrow fourinrow-analyse RUNTIME DESTINATION games)
# The DejaVu and Quicksand faces come from the fonts-dejavu-core and fonts-quicksand packages
# (the font cache falls back to the system's copies), not second copies in the game's folder.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/fourinrow
  PATTERN README.md EXCLUDE
  PATTERN DejaVu*.ttf EXCLUDE
  PATTERN LICENSE-DejaVu.txt EXCLUDE
  PATTERN Quicksand*.ttf EXCLUDE
  PATTERN LICENSE-Quicksand.txt EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${FIAR_DESKTOP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/Sprites/app_icon.png DESTINATION share/icons/hicolor/512x512/apps
  RENAME ${FIAR_DESKTOP_ID}.png)
# A Debian package's copyright and changelog (compressed, as Debian wants it).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
# gzip -n: no name or time in the header, so the same sources give the same package.
execute_process(COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog
  OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION share/doc/fourinrow)

# Manual pages made from each program's own --help when it is built.
set(fiar_man_pages)
foreach(program fourinrow fourinrow-analyse)
  set(page ${CMAKE_BINARY_DIR}/packaging/${program}.6)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DARGS=--help -DNAME=${program} -DSECTION=6
            -DVERSION=${PROJECT_VERSION} "-DSUMMARY=$<IF:$<STREQUAL:${program},fourinrow>,four-in-a-row game with falling discs,score a four-in-a-row position as the computer opponent does>"
            -DOUTPUT=${page} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS ${program} ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake VERBATIM)
  list(APPEND fiar_man_pages ${page}.gz)
endforeach()
add_custom_target(fiar_man_pages ALL DEPENDS ${fiar_man_pages})
install(FILES ${fiar_man_pages} DESTINATION share/man/man6)

# What the installed game needs on a Debian 12 system, one package a line: the shared libraries
# it links, the fonts it draws with, and the programs it starts (the link opener, the mail
# handler, the app launcher). scripts/package-check.sh installs the package into a bare root
# with only these and starts it there.
set(FIAR_PACKAGE_DEPENDS
  "libc6 (>= 2.34)"
  "libstdc++6 (>= 12)"
  "libgcc-s1"
  "libsdl2-2.0-0 (>= 2.26)"
  "libsdl2-ttf-2.0-0"
  "libsdl2-image-2.0-0"
  "libsdl2-mixer-2.0-0"
  "libjpeg62-turbo"
  "zlib1g"
  "libcurl4"
  "ca-certificates"
  "libsqlite3-0"
  "libavformat59"
  "libavcodec59"
  "libswscale6"
  "libavutil57"
  "fonts-dejavu-core"
  "fonts-quicksand"
  "xdg-utils"
  "libglib2.0-bin"
)
list(JOIN FIAR_PACKAGE_DEPENDS ", " FIAR_PACKAGE_DEPENDS_LINE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fourinrow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "In-House Games")
set(CPACK_PACKAGE_CONTACT "In-House Games <fourinrow@inhousegames.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four-in-a-row game with falling discs")
# The summary is the description's first line; this is the rest.
set(CPACK_PACKAGE_DESCRIPTION "Two sides drop discs into a board of seven columns and six rows; the first to
line up four wins. Play against the computer at three levels, or against a
friend on the same screen.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${FIAR_PACKAGE_DEPENDS_LINE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
