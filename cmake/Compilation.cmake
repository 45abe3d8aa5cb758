# What makes a cold build of the suite quicker without changing what it builds: a faster linker
# where one is installed, and precompiled standard headers (with GoogleTest for the tests and
# Google Benchmark for the benchmarks) shared by every target that compiles with the same flags.
# The fuzzing build (clang) is left as it is.

option(VK_PCH "Precompile the headers that most sources include" ON)
option(VK_LLD "Link with lld when it is installed" ON)

if(VK_LLD AND (NOT VK_FUZZ OR VK_FUZZ_CONTROLE))
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld VK_LLD_PRESENT)
  if(VK_LLD_PRESENT)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The standard headers most sources include. A source compiled with them must not depend on a
# macro set before its own includes.
set(VK_PCH_STANDARD
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
  <memory> <optional> <set> <span> <string> <string_view> <utility> <vector>)
set(VK_PCH_TESTS ${VK_PCH_STANDARD} <filesystem> <fstream> <gtest/gtest.h>)
set(VK_PCH_BENCH ${VK_PCH_STANDARD} <benchmark/benchmark.h>)

# A library that a host loads links every symbol it uses, so that nothing is found missing at
# load. clang leaves the runtime of the fuzzer and of the sanitizers to the program that loads
# the library (gcc links the sanitizers' own), so a clang build that has them does not ask it.
function(vk_tous_symboles_lies cible)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (VK_FUZZ OR VK_SANITIZE))
    return()
  endif()
  target_link_options(${cible} PRIVATE -Wl,--no-undefined)
endfunction()

# Every target of <dir> and of the folders below it.
function(vk_cibles_sous dir out)
  get_property(cibles DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(sous DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s IN LISTS sous)
    vk_cibles_sous(${s} c)
    list(APPEND cibles ${c})
  endforeach()
  set(${out} ${cibles} PARENT_SCOPE)
endfunction()

# The targets of <dir> and below that compile sources: libraries and programs.
function(vk_cibles_compilees dir out)
  vk_cibles_sous(${dir} cibles)
  set(compilees)
  foreach(t IN LISTS cibles)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(OBJECT|STATIC|SHARED|MODULE)_LIBRARY$|^EXECUTABLE$")
      list(APPEND compilees ${t})
    endif()
  endforeach()
  set(${out} ${compilees} PARENT_SCOPE)
endfunction()

# A compiler takes a precompiled header only with the flags it was made with. Everything that
# links Qt compiles position-independent code (Qt asks for it, programs included), and GoogleTest
# brings its own definitions: each kind of target gets a carrier with the same links, made in
# this directory so that it has the suite's common flags.
function(vk_porteur nom)
  cmake_parse_arguments(P "" "" "LIBS;HEADERS" ${ARGN})
  add_library(${nom} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/vide.cpp)
  target_link_libraries(${nom} PRIVATE ${P_LIBS})
  target_precompile_headers(${nom} PRIVATE ${P_HEADERS})
endfunction()

# Called once all targets exist: each library, test program and benchmark reuses the carrier of
# its kind. A library with its own visibility compiles its own copy.
function(vk_precompiler)
  if(NOT VK_PCH OR VK_FUZZ)
    return()
  endif()
  vk_porteur(vk_pch_bibliotheques LIBS Qt6::Core HEADERS ${VK_PCH_STANDARD})
  vk_porteur(vk_pch_tests LIBS Qt6::Core GTest::gtest HEADERS ${VK_PCH_TESTS})
  if(VK_BENCH)
    find_package(benchmark REQUIRED)
    vk_porteur(vk_pch_bench LIBS Qt6::Core benchmark::benchmark HEADERS ${VK_PCH_BENCH})
  endif()
  # The generators and the fuzzing targets keep their own flags.
  set(cibles)
  get_property(dossiers DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  foreach(dir IN LISTS dossiers)
    if(NOT dir MATCHES "/(tools|fuzz)$")
      vk_cibles_sous(${dir} c)
      list(APPEND cibles ${c})
    endif()
  endforeach()
  foreach(t IN LISTS cibles)
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    get_target_property(liens ${t} LINK_LIBRARIES)
    if(NOT liens)
      set(liens)
    endif()
    if(type STREQUAL "EXECUTABLE")
      if("GTest::gtest" IN_LIST liens)
        target_precompile_headers(${t} REUSE_FROM vk_pch_tests)
      elseif("benchmark::benchmark" IN_LIST liens AND TARGET vk_pch_bench)
        target_precompile_headers(${t} REUSE_FROM vk_pch_bench)
      endif()
    elseif(type MATCHES "^(OBJECT|STATIC|SHARED|MODULE)_LIBRARY$")
      get_target_property(visibilite ${t} CXX_VISIBILITY_PRESET)
      get_target_property(sources ${t} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.cpp$")
      if(NOT sources)
        continue()
      elseif("GTest::gtest" IN_LIST liens)
        # Sources of tests that several test programs link.
        target_precompile_headers(${t} REUSE_FROM vk_pch_tests)
      elseif(visibilite STREQUAL "hidden")
        target_precompile_headers(${t} REUSE_FROM vk_pch_bibliotheques)
      else()
        target_precompile_headers(${t} PRIVATE ${VK_PCH_STANDARD})
      endif()
    endif()
  endforeach()
endfunction()

# The optimised build compiles the test programs' own code without optimisation or debug
# information: it is not shipped, a failed check names its own file and line, and optimising it
# costs more than half of their compile time. What they test, the libraries and programs the
# build ships, keeps -O2 and its line tables. Called once all targets exist.
function(vk_tests_legers)
  vk_cibles_compilees(${PROJECT_SOURCE_DIR} cibles)
  foreach(t IN LISTS cibles)
    get_target_property(liens ${t} LINK_LIBRARIES)
    if(NOT liens)
      continue()
    endif()
    if("GTest::gtest" IN_LIST liens OR "GTest::gtest_main" IN_LIST liens)
      target_compile_options(${t} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-O0;-g0>")
    endif()
  endforeach()
endfunction()
