# zeph_library(NAME DIR [EXCLUDE subdir...] [DEPS targets...] [LIBS libs...] [DEFINES defs...])
# Builds every .cpp under DIR into a static library. Folders without sources
# are skipped, so a subsystem joins the build when its first file arrives.
set(ZEPH_PCH
  <QtCore/QString> <QtCore/QList> <QtCore/QVariant> <QtCore/QDateTime>
  <QtCore/QByteArray> <QtCore/QHash> <QtCore/QMap> <memory> <functional> <vector>)

include(${CMAKE_CURRENT_LIST_DIR}/UnitySkip.cmake)

# One precompiled header serves every library and one every test program
# (their flags agree within each group), built once instead of once per
# target: a fresh build on two cores saves minutes.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zeph_pch_stub.cpp CONTENT "// Carries a shared precompiled header.\n")

function(zeph_library_pch target)
  if(NOT TARGET zeph_pch)
    add_library(zeph_pch STATIC ${CMAKE_BINARY_DIR}/zeph_pch_stub.cpp)
    target_include_directories(zeph_pch PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(zeph_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Network)
    target_precompile_headers(zeph_pch PRIVATE ${ZEPH_PCH})
  endif()
  target_precompile_headers(${target} REUSE_FROM zeph_pch)
endfunction()

function(zeph_test_pch target)
  if(NOT TARGET zeph_tests_pch)
    add_library(zeph_tests_pch STATIC ${CMAKE_BINARY_DIR}/zeph_pch_stub.cpp)
    target_link_libraries(zeph_tests_pch PRIVATE testsupport GTest::gmock)
    target_precompile_headers(zeph_tests_pch PRIVATE ${ZEPH_PCH} <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} REUSE_FROM zeph_tests_pch)
endfunction()

# With ZEPH_UNITY, batches a target's sources into a few translation units,
# leaving out the sources whose file-local helpers share names with another
# file's (UnitySkip.cmake).
function(zeph_unity target)
  if(NOT ZEPH_UNITY)
    return()
  endif()
  # Larger batches parse the headers outside the precompiled one fewer times:
  # 32 sources a batch compile in a tenth less time than 16.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 32)
  # A batch includes .cpp files, so gcc sees file-local types used in "headers".
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  foreach(src ${ZEPH_UNITY_SKIP})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${src})
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${src} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

function(zeph_library name dir)
  cmake_parse_arguments(Z "" "" "EXCLUDE;DEPS;LIBS;DEFINES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(ex ${Z_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  set(deps)
  foreach(dep ${Z_DEPS})
    if(TARGET ${dep})
      list(APPEND deps ${dep})
    endif()
  endforeach()
  if(ZEPH_SHARED)
    # Compiled once: a shared library for the test programs, and the same
    # objects archived as NAME_static, which the app links the way a user's
    # build does (an archive leaves out what nothing refers to).
    set(compiled ${name}_objects)
    add_library(${compiled} OBJECT ${srcs})
    target_include_directories(${compiled} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${compiled} PUBLIC ${deps} ${Z_LIBS} Qt6::Core)
    add_library(${name} SHARED $<TARGET_OBJECTS:${compiled}>)
    add_library(${name}_static STATIC $<TARGET_OBJECTS:${compiled}>)
    list(TRANSFORM deps APPEND _static OUTPUT_VARIABLE static_deps)
    target_include_directories(${name}_static PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name}_static PUBLIC ${static_deps} ${Z_LIBS} Qt6::Core)
  else()
    set(compiled ${name})
    add_library(${name} STATIC ${srcs})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${deps} ${Z_LIBS} Qt6::Core)
  target_compile_definitions(${compiled} PRIVATE ${Z_DEFINES})
  zeph_library_pch(${compiled})
  zeph_unity(${compiled})
endfunction()

# zeph_tests(LIB DIR [EXCLUDE subdir...]): every .cpp under tests/DIR becomes
# one test executable for LIB.
function(zeph_tests lib dir)
  cmake_parse_arguments(Z "" "" "EXCLUDE" ${ARGN})
  if(NOT TARGET ${lib})
    return()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  foreach(ex ${Z_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${ex}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${lib}_tests ${srcs})
  target_link_libraries(${lib}_tests PRIVATE ${lib} testsupport GTest::gmock)
  zeph_test_pch(${lib}_tests)
  zeph_unity(${lib}_tests)
  add_test(NAME ${lib} COMMAND ${lib}_tests)
  set_tests_properties(${lib} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZEPH_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures"
    TIMEOUT 900)
endfunction()

# zeph_leak_checked(TEST...): in the sanitized build these tests run with
# LeakSanitizer on, with tests/lsan.supp for what is kept on purpose until
# exit. Every test program is listed; call it in the folder that adds the
# tests.
function(zeph_leak_checked)
  if(NOT ZEPH_SANITIZE)
    return()
  endif()
  foreach(t ${ARGN})
    set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  endforeach()
endfunction()
