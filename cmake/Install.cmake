# What `cmake --install` puts where, as a Debian game is laid out: the game and
# its tools in games/, the data in share/games/pellomir/, the desktop entry,
# the AppStream metadata, the icons and the manual pages where the desktop
# and man(1) look for them. DESTDIR and --prefix are honoured.
include(GNUInstallDirs)

set(PELLOMIR_INSTALL_GAMESDIR games CACHE STRING "Folder of the game and its tools, under the prefix")
set(PELLOMIR_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/pellomir CACHE STRING
    "Folder of the game's data, under the prefix")

# The game finds its data relative to its own file first, so that an install
# tree works wherever it is unpacked; the folder of the configured prefix is
# its last resort.
if(IS_ABSOLUTE ${PELLOMIR_INSTALL_DATADIR})
  set(PELLOMIR_INSTALLED_DATA ${PELLOMIR_INSTALL_DATADIR})
else()
  set(PELLOMIR_INSTALLED_DATA ${CMAKE_INSTALL_PREFIX}/${PELLOMIR_INSTALL_DATADIR})
endif()
if(IS_ABSOLUTE ${PELLOMIR_INSTALL_GAMESDIR})
  set(games_folder ${PELLOMIR_INSTALL_GAMESDIR})
else()
  set(games_folder ${CMAKE_INSTALL_PREFIX}/${PELLOMIR_INSTALL_GAMESDIR})
endif()
file(RELATIVE_PATH PELLOMIR_DATA_FROM_GAMES ${games_folder} ${PELLOMIR_INSTALLED_DATA})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/gameFolders.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             PELLOMIR_DATA_FROM_GAMES="${PELLOMIR_DATA_FROM_GAMES}" PELLOMIR_INSTALLED_DATA="${PELLOMIR_INSTALLED_DATA}")

set(programs pellomir pellomir-sim)
if(TARGET pellomir-check)
  list(APPEND programs pellomir-check)
endif()
install(TARGETS ${programs} RUNTIME DESTINATION ${PELLOMIR_INSTALL_GAMESDIR})

install(DIRECTORY ${GAME_DIR}/img ${GAME_DIR}/snd ${GAME_DIR}/lvl ${GAME_DIR}/lang
        DESTINATION ${PELLOMIR_INSTALL_DATADIR})
# The default saves come from the sources: the build's own sav/ holds the
# progress of whoever played in the build folder.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/sav DESTINATION ${PELLOMIR_INSTALL_DATADIR})

install(FILES ${CMAKE_SOURCE_DIR}/dist/org.pellomir.Pellomir.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/org.pellomir.Pellomir.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/dist/man/pellomir.6 ${CMAKE_SOURCE_DIR}/dist/man/pellomir-sim.6
              ${CMAKE_SOURCE_DIR}/dist/man/pellomir-check.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 16 32 48 64 128 256)
  install(FILES ${GAME_DIR}/img/icons/pellomir_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pellomir.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
