# Build policy in one place: warnings on, and no fast-math anywhere, since the
# game's feel depends on exact float and double rounding.
function(pellomir_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter -fno-fast-math)
endfunction()
