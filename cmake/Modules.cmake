# Every library and test binary of the project is declared through these two
# functions, so warnings and sanitizers are applied in one place.

add_library(sm_options INTERFACE)
target_compile_options(sm_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wformat=2 -Wimplicit-fallthrough)
# g++ 12 reports null dereferences and overlapping copies inside the standard
# library once it inlines at -O2 and above; the checks stay on in debug builds.
target_compile_options(sm_options INTERFACE $<IF:$<CONFIG:Debug>,-Wnull-dereference,-Wno-restrict;-Wno-stringop-overflow;-Wno-array-bounds>)
if(SM_WERROR)
  target_compile_options(sm_options INTERFACE -Werror)
endif()
if(SM_SANITIZE)
  target_compile_options(sm_options INTERFACE -fsanitize=address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(sm_options INTERFACE -fsanitize=address,undefined)
endif()
if(SM_TSAN)
  target_compile_options(sm_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(sm_options INTERFACE -fsanitize=thread)
endif()
target_include_directories(sm_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_definitions(sm_options INTERFACE SM_VERSION="${PROJECT_VERSION}")

# sm_library(NAME DIR DEPS ...): a static library of every .cpp in DIR
# (header-only when there is none).
function(sm_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC sm_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE sm_options ${ARG_DEPS})
  endif()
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
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;SDL_RENDER_BATCHING=1")
endfunction()

# sm_subdirs(a b c): add each subfolder that already holds a CMakeLists.txt.
macro(sm_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
