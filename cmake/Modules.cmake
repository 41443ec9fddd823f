# Every library and test binary of the project is declared through these
# functions, so warnings, sanitizers and the layers' include roots are
# applied in one place.

add_library(sm_options INTERFACE)
target_compile_options(sm_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wformat=2 -Wimplicit-fallthrough)
# g++ 12 reports null dereferences, overlapping copies and uninitialised
# std::optional<std::string> members inside the standard library once it
# inlines at -O2 and above; the checks stay on in debug builds (and always
# with clang, which does not report them).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(sm_options INTERFACE
    $<IF:$<CONFIG:Debug>,-Wnull-dereference,-Wno-restrict;-Wno-stringop-overflow;-Wno-array-bounds;-Wno-maybe-uninitialized>)
else()
  target_compile_options(sm_options INTERFACE -Wnull-dereference)
endif()
if(SM_WERROR)
  target_compile_options(sm_options INTERFACE -Werror)
endif()
if(SM_SANITIZE)
  target_compile_options(sm_options INTERFACE -fsanitize=address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(sm_options INTERFACE -fsanitize=address,undefined)
endif()
if(SM_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz targets link its driver.
  target_compile_options(sm_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(SM_TSAN)
  target_compile_options(sm_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(sm_options INTERFACE -fsanitize=thread)
endif()

# Layers: each sees only its own include root and those of the layers below
# it, so an engine source that includes a game header does not compile. A
# root is a folder in the build tree that holds one link, named like the
# layer, to the layer's sources; includes keep their "engine/core/..." form.
set(SM_LAYERS engine sdk game app)
set(below "")
foreach(layer ${SM_LAYERS})
  set(root "${CMAKE_BINARY_DIR}/layers/${layer}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${layer}" "${root}/${layer}" SYMBOLIC)
  add_library(sm_layer_${layer} INTERFACE)
  target_include_directories(sm_layer_${layer} INTERFACE "${root}")
  target_link_libraries(sm_layer_${layer} INTERFACE ${below})
  set(below sm_layer_${layer})
endforeach()

# The layer of the folder being configured: the first part of its path.
function(sm_current_layer out)
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX REPLACE "/.*" "" layer "${rel}")
  if(NOT layer IN_LIST SM_LAYERS)
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR} is in no layer (${SM_LAYERS})")
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()
target_compile_definitions(sm_options INTERFACE SM_VERSION="${PROJECT_VERSION}")

# sm_library(NAME DIR DEPS ...): a static library of every .cpp in DIR
# (header-only when there is none), seeing its layer's include roots. The
# layer's libraries are listed in the global property SM_<LAYER>_LIBRARIES
# for the layers above to link.
function(sm_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  sm_current_layer(layer)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC sm_options sm_layer_${layer} ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE sm_options sm_layer_${layer} ${ARG_DEPS})
  endif()
  string(TOUPPER "${layer}" upper)
  set_property(GLOBAL APPEND PROPERTY SM_${upper}_LIBRARIES ${name})
endfunction()

# sm_tests(NAME DIR DEPS ...): one GoogleTest binary of every *_test.cpp in DIR.
function(sm_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE sm_options ${ARG_DEPS} sm_test_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;SDL_RENDER_BATCHING=1")
endfunction()

# sm_module_dirs([EXCEPT dir...]): adds every subfolder, one module each; a
# folder without a CMakeLists.txt stops the configuration rather than being
# left out. EXCEPT names folders of shared helpers that are no module.
function(sm_module_dirs)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(dir ${children})
    if(NOT IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${dir}" OR dir IN_LIST ARG_EXCEPT)
      continue()
    endif()
    if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir} has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()
