# Build policy in one place: warnings on, and no fast-math anywhere, since the
# game's feel depends on exact float and double rounding. The test command
# turns warnings into errors, so a warning cannot land.
option(PELLOMIR_WERROR "Treat compiler warnings as errors" OFF)

function(pellomir_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter -fno-fast-math)
  if(PELLOMIR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
