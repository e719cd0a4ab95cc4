# Helpers that turn folders into targets by glob, so that new files need no CMake edit.
set_property(GLOBAL PROPERTY RT_MODULES "")

# rt_module(name dir deps...): an object library rt_<name> from dir/*.cpp (objects, so that components
# that register themselves are always linked in), or an interface
# library when the folder holds only headers (or nothing yet).
function(rt_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(target rt_${name})
  if(sources)
    add_library(${target} OBJECT ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARGN})
    target_compile_definitions(${target} PUBLIC RAGTUMBLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARGN})
    target_compile_definitions(${target} INTERFACE RAGTUMBLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
  set_property(GLOBAL APPEND PROPERTY RT_MODULES ${target})
endfunction()

function(rt_all_modules out)
  get_property(mods GLOBAL PROPERTY RT_MODULES)
  set(${out} ${mods} PARENT_SCOPE)
endfunction()

# tests/<folder>/.../*.cpp becomes one test program per folder of tests/ that holds sources directly
# (tests/platform/core -> test_platform_core), linked with every library.
function(rt_tests dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(groups "")
  foreach(src ${sources})
    get_filename_component(folder ${src} DIRECTORY)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/${dir} ${folder})
    if(rel STREQUAL "" OR rel MATCHES "^support")
      continue()
    endif()
    string(REPLACE "/" "_" group ${rel})
    list(APPEND groups ${group})
    list(APPEND "files_${group}" ${src})
  endforeach()
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/support/*.cpp)
  list(REMOVE_DUPLICATES groups)
  foreach(group ${groups})
    add_executable(test_${group} ${files_${group}} ${support})
    target_include_directories(test_${group} PRIVATE ${CMAKE_SOURCE_DIR}/${dir})
    target_link_libraries(test_${group} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(test_${group} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;RAGTUMBLE_ASSETS=${CMAKE_SOURCE_DIR}/assets")
  endforeach()
endfunction()

# bench/*.cpp: one Google Benchmark program per file.
function(rt_benches dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src})
    target_link_libraries(bench_${name} PRIVATE ${ARGN} benchmark::benchmark)
  endforeach()
endfunction()

# tools/<name>/*.cpp: one command-line program per folder.
function(rt_tools)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry})
      get_filename_component(name ${entry} NAME)
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${entry}/*.cpp)
      if(sources)
        add_executable(${name} ${sources})
        target_link_libraries(${name} PRIVATE ${ARGN})
      endif()
    endif()
  endforeach()
endfunction()
