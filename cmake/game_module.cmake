# Helpers shared by every folder's CMakeLists.

# Sets OUT to TRUE when MODULE is part of this build (see GAME_MODULES).
function(game_module_enabled module out)
  if(NOT GAME_MODULES OR module IN_LIST GAME_MODULES)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# game_test(NAME SOURCES a.cpp b.cpp LIBS lib...): one GoogleTest executable
# registered with ctest; tests run from the source root so assets/ resolves.
function(game_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             GAME_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                       PROPERTIES TIMEOUT 600 DISCOVERY_TIMEOUT 60)
endfunction()

# A cross build whose programs the host cannot start (GAME_PROGRAM_LAUNCHER,
# set by the toolchain file) links every program as PROGRAM.arm64 and puts a
# launcher that runs it under the emulator at PROGRAM, so ctest, gtest's test
# discovery and test scripts start it by its usual path.
if(GAME_PROGRAM_LAUNCHER)
  foreach(lang C CXX)
    set(CMAKE_${lang}_LINK_EXECUTABLE
        "<CMAKE_${lang}_COMPILER> <FLAGS> <CMAKE_${lang}_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET>.arm64 <LINK_LIBRARIES> && ${GAME_PROGRAM_LAUNCHER} <TARGET>")
  endforeach()
endif()

# game_program_command(TARGET OUT): sets OUT to the command a test script or
# a test program runs to start TARGET (in a cross build, the launcher above).
function(game_program_command target out)
  set(${out} $<TARGET_FILE:${target}> PARENT_SCOPE)
endfunction()
