# moc only looks again at a target's headers when its stamp is older than
# the headers it saw last time; a Q_OBJECT header that the glob newly finds
# would be missed in an existing build. Drop the stamp when the file list
# changes so that moc runs again.
function(tav_moc_sees_new_files name srcs)
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
  string(REPLACE ";" "\n" listing_text "${srcs}")
  set(previous "")
  if(EXISTS ${listing})
    file(READ ${listing} previous)
  endif()
  if(NOT previous STREQUAL "${listing_text}\n")
    file(WRITE ${listing} "${listing_text}\n")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()

# One static library per source folder. Sources are globbed so that adding a
# file never needs an edit here; the folder's dependencies are declared once.
function(tav_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    tav_moc_sees_new_files(${name} "${srcs}")
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# One GoogleTest executable per test folder, each test case registered with
# CTest. GUI tests run on the offscreen platform.
function(tav_tests name dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  tav_moc_sees_new_files(${name} "${srcs}")
  target_link_libraries(${name} PRIVATE tav_test_main)
  # Tool libraries (such as the speaker simulator) may not exist yet.
  foreach(dep ${T_DEPS})
    if(TARGET ${dep})
      target_link_libraries(${name} PRIVATE ${dep})
    endif()
  endforeach()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TAVIMORA_SETTINGS=${CMAKE_BINARY_DIR}/test-settings.ini"
               TIMEOUT 120)
endfunction()

# A test or benchmark program that runs the built console against the built
# speaker simulator as separate processes: both are built first, their paths
# come in as TAVIMORA_CONSOLE_PATH and TAVIMORA_SPEAKER_PATH.
function(tav_runs_console target)
  if(TARGET ${target} AND TARGET tavimora AND TARGET tavimora-speaker)
    add_dependencies(${target} tavimora tavimora-speaker)
    target_compile_definitions(${target} PRIVATE
      TAVIMORA_CONSOLE_PATH="$<TARGET_FILE:tavimora>"
      TAVIMORA_SPEAKER_PATH="$<TARGET_FILE:tavimora-speaker>")
  endif()
endfunction()
