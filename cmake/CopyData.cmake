# Copies the shipped data into the game folder: levels and translations are
# always refreshed; save files are copied only when missing, so a rebuild never
# overwrites a player's progress.
foreach(dir lvl lang)
  if(EXISTS ${SRC}/${dir})
    file(COPY ${SRC}/${dir}/ DESTINATION ${DST}/${dir})
  endif()
endforeach()
if(EXISTS ${SRC}/sav)
  file(GLOB saves RELATIVE ${SRC}/sav ${SRC}/sav/*)
  foreach(f ${saves})
    if(NOT EXISTS ${DST}/sav/${f})
      file(COPY ${SRC}/sav/${f} DESTINATION ${DST}/sav)
    endif()
  endforeach()
endif()
