# The game's code is one static library per folder of src/, and the folders
# are layers, bottom to top. Each layer links the one below it and sees only
# the headers of its own folder and of the layers under it: its include root
# holds a single link named after its folder, and includes name their folder
# ("content/niveau.h"). An include that goes up the layers does not compile.
# Every header is also compiled alone inside its own layer, so a header that
# includes upwards fails even when no source of its layer includes it.
set(PELLOMIR_LAYERS geometry platform content simulation rendering frontend shell)
# One build checking the headers is enough; the sanitizer build skips it.
option(PELLOMIR_HEADER_CHECK "Compile every header alone inside its layer" ON)

function(pellomir_layer layer below)
  set(folder ${CMAKE_SOURCE_DIR}/src/${layer})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/shell/main.cpp ${CMAKE_SOURCE_DIR}/src/platform/soundsHeard.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
  set(alone_dir ${CMAKE_BINARY_DIR}/layers/headers-alone/${layer})
  set(alone "")
  if(NOT PELLOMIR_HEADER_CHECK)
    set(headers "")
  endif()
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    set(tu ${alone_dir}/${name}.cpp)
    if(NOT EXISTS ${tu})
      file(WRITE ${tu} "#include \"${layer}/${name}\"\n")
    endif()
    list(APPEND alone ${tu})
  endforeach()
  add_library(pellomir_${layer} STATIC ${sources} ${alone})
  set(root ${CMAKE_BINARY_DIR}/layers/include/${layer})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${layer})
    file(CREATE_LINK ${folder} ${root}/${layer} SYMBOLIC)
  endif()
  target_include_directories(pellomir_${layer} PUBLIC ${root})
  if(below)
    target_link_libraries(pellomir_${layer} PUBLIC ${below})
  endif()
  pellomir_warnings(pellomir_${layer})
endfunction()

set(below "")
foreach(layer ${PELLOMIR_LAYERS})
  pellomir_layer(${layer} "${below}")
  set(below pellomir_${layer})
endforeach()

# The build that checks the headers compiles every file exactly as written. A
# build that does not (the sanitizer build) precompiles the SFML headers that
# most of the game's files parse, once for all layers: a missing include is
# still caught by the first build.
if(NOT PELLOMIR_HEADER_CHECK)
  target_precompile_headers(pellomir_geometry PRIVATE <SFML/Graphics.hpp> <SFML/Audio.hpp> <string> <vector>)
  foreach(layer ${PELLOMIR_LAYERS})
    if(NOT layer STREQUAL "geometry")
      target_precompile_headers(pellomir_${layer} REUSE_FROM pellomir_geometry)
    endif()
  endforeach()
endif()

find_package(X11 REQUIRED)
# OpenGL itself only to read the window's pixels back (frozen frames). Through
# libGL, which SFML's window module loads anyway: the split libraries (libOpenGL
# and libGLX) would be one more for every program to load at its start.
set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL REQUIRED)
target_link_libraries(pellomir_platform PUBLIC sfml-graphics sfml-window sfml-audio sfml-system PkgConfig::FONTCONFIG
                      X11::X11 OpenGL::GL)
target_compile_definitions(pellomir_platform PUBLIC PELLOMIR_VERSION="${PROJECT_VERSION}")

# The game, the tests, the benchmarks and the fuzz targets link the whole
# stack and hear sounds through SFML's audio. The headless tools link
# pellomir_shell alone (and --as-needed): they play no sound and load no
# sound library.
add_library(pellomir_core INTERFACE)
target_link_libraries(pellomir_core INTERFACE pellomir_shell)
target_sources(pellomir_core INTERFACE ${CMAKE_SOURCE_DIR}/src/platform/soundsHeard.cpp)
