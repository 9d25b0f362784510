# zeph_library(NAME DIR [EXCLUDE subdir...] [DEPS targets...] [LIBS libs...] [DEFINES defs...])
# Builds every .cpp under DIR into a static library. Folders without sources
# are skipped, so a subsystem joins the build when its first file arrives.
set(ZEPH_PCH
  <QtCore/QString> <QtCore/QList> <QtCore/QVariant> <QtCore/QDateTime>
  <QtCore/QByteArray> <QtCore/QHash> <QtCore/QMap> <memory> <functional> <vector>)

include(${CMAKE_CURRENT_LIST_DIR}/UnitySkip.cmake)

# With ZEPH_UNITY, batches a target's sources into a few translation units,
# leaving out the sources whose file-local helpers share names with another
# file's (UnitySkip.cmake).
function(zeph_unity target)
  if(NOT ZEPH_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  # A batch includes .cpp files, so gcc sees file-local types used in "headers".
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  foreach(src ${ZEPH_UNITY_SKIP})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${src})
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${src} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Under the sanitizers the code under test is built at -O1; the tests'
# own code at -O0, which compiles in half the time and loses nothing: a
# sanitizer instruments it the same.
function(zeph_test_code target)
  if(ZEPH_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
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
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(dep ${Z_DEPS})
    if(TARGET ${dep})
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
  target_link_libraries(${name} PUBLIC ${Z_LIBS} Qt6::Core)
  target_compile_definitions(${name} PRIVATE ${Z_DEFINES})
  target_precompile_headers(${name} PRIVATE ${ZEPH_PCH})
  zeph_unity(${name})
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
  target_precompile_headers(${lib}_tests PRIVATE ${ZEPH_PCH} <gtest/gtest.h>)
  zeph_test_code(${lib}_tests)
  zeph_unity(${lib}_tests)
  add_test(NAME ${lib} COMMAND ${lib}_tests)
  set_tests_properties(${lib} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZEPH_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures"
    TIMEOUT 900)
endfunction()
