# Helpers every folder uses to declare tests and fuzz targets in one line
# each, so that labels and runner settings stay in one place.

find_package(GTest REQUIRED)

# Test executables that exercise threads also join this target and carry the
# label "thread", so the ThreadSanitizer run builds and runs only them.
add_custom_target(thread_tests)

# glx_add_test(NAME [THREAD] LABEL <unit|gui|e2e|net>... SOURCES ... LIBS ...
#              [RUNNER command ...] [TIMEOUT seconds] [PROCESSORS n])
# RUNNER: a command the test executable runs under (xvfb-run for a display).
# PROCESSORS: how many cores the test keeps busy (a program and a server
# beside it), so a parallel ctest run does not oversubscribe the machine.
# Test executables land outside the program folder; each test runs with
# GLX_SOURCE_DIR and GLX_PROGRAM_DIR set so fixtures can be found.
# A fuzzing build declares the test executables but builds only the fuzz
# targets by default; it adds no CTest test, so every property of a test is
# set here rather than by the caller.
function(glx_add_test name)
  cmake_parse_arguments(T "THREAD" "TIMEOUT;PROCESSORS" "LABEL;SOURCES;LIBS;RUNNER" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(NOT T_PROCESSORS)
    set(T_PROCESSORS 1)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(GLX_FUZZ)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    GLX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    GLX_PROGRAM_DIR="${GLX_PROGRAM_DIR}")
  # One CTest test per executable: the labels stay a real list, and the
  # suite runs without a discovery pass at build or test time.
  add_test(NAME ${name} COMMAND ${T_RUNNER} $<TARGET_FILE:${name}> --gtest_color=no)
  set(labels ${T_LABEL})
  if(T_THREAD)
    list(APPEND labels thread)
    add_dependencies(thread_tests ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${labels}" TIMEOUT ${T_TIMEOUT} PROCESSORS ${T_PROCESSORS}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# glx_add_fuzzer(NAME SOURCES ... LIBS ...): only with -DGLX_FUZZ=ON under
# clang; the fuzz preset instruments every library (fuzzer-no-link) so the
# fuzzer sees coverage inside the code it drives.
function(glx_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT GLX_FUZZ)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

# glx_require_qt_free(TARGET ...): fails the configure step when a target, or
# anything it links, links Qt. The core (platform, model, generator, ftp)
# must stay usable without the GUI toolkit.
function(glx_require_qt_free)
  set(pending ${ARGN})
  set(seen)
  while(pending)
    list(POP_FRONT pending target)
    if(target IN_LIST seen OR NOT TARGET ${target})
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(type ${target} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${target} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "^Qt[0-9]*::" OR link MATCHES "(^|/)libQt[0-9]")
        message(FATAL_ERROR "${target} links ${link}: the core must not link Qt")
      endif()
      list(APPEND pending ${link})
    endforeach()
  endwhile()
endfunction()
