# Helpers shared by the directories of the suite.

# A test program compiles its sources as one batch, one compiler run: the test framework's
# templates are instantiated, and the precompiled headers loaded, once per program instead of
# once per source (vr_model_tests: 85 s of processor time instead of 166 s). One batch keeps the
# program's order of tests, which the window tests of platform_tests and vr_mathtext_tests need;
# the sources listed below compile alone and run after the batch. VK_UNITY_BATCH splits a
# program into batches of that many sources, which this CMake links in reverse order.
option(VK_UNITY "Compile the sources of each test program as one batch" ON)
set(VK_UNITY_BATCH 0 CACHE STRING "Sources in a batch of a test program; 0 for one batch")

# Test sources that compile alone: each defines, in its own unnamed namespace, a helper under a
# name that another source of its program uses too, or includes a header that cannot share a
# source with another one. A new source that fails in a batch (a "redefinition" or an ambiguous
# call in Unity/unity_*.cxx) is added here.
set(VK_UNITY_SEULS
  platform/tests/test_pictureoutput.cpp
  platform/tests/test_pictures.cpp
  platform/tests/test_widgetwindow.cpp
  plane/mathtext/tests/test_dessincas.cpp
  plane/mathtext/tests/test_ecrivaincontrole.cpp
  plane/mathtext/tests/test_miseenpage.cpp
  plane/model/tests/test_courbes.cpp
  plane/model/tests/test_creation.cpp
  plane/model/tests/test_lieux.cpp
  plane/model/tests/test_mesures.cpp
  plane/model/tests/test_nombres.cpp
  plane/model/tests/test_suppression.cpp
  plane/text/tests/test_allerretour.cpp
  plane/text/tests/test_annulationfigure.cpp
  plane/text/tests/test_argumentscommande.cpp
  plane/text/tests/test_ecriturearguments.cpp
  plane/text/tests/test_execution.cpp
  plane/text/tests/test_textefigure.cpp
  space/text/tests/test_composes.cpp
  space/text/tests/test_listes.cpp
  space/text/tests/test_groupes.cpp
  space/model/tests/test_fonctions.cpp
  space/model/tests/test_nouvellefigure.cpp
  space/model/tests/test_stockage.cpp
)

# The time after which CTest stops a test, the same for every test: a guard against a hang only,
# never a measure of speed. Generous enough for the sanitizer build on two cores of a machine
# loaded several times over, where the slowest programs take several minutes.
set(VK_LIMITE_TEST 1800)

# The longest test programs, three to four minutes each in the sanitizer build: CTest starts them
# first, so that on a fresh build, which has no times of its own yet, the cores end together
# instead of one running them alone at the end (a tenth of the tests' time on two cores).
set(VK_TESTS_LONGS kr_ui_annexes_tests vr_dialogs_tests)

# Leaks of the system's libraries, not the suite's (shell/tests/fuites-x.supp), which the
# sanitizer reports at the end of a test and of every program it starts.
set(VK_FUITES "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/shell/tests/fuites-x.supp")

# vk_add_tests(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per directory, registered as one CTest test. Its main (testing/)
# makes a fault caught inside an entry point fail the test.
function(vk_add_tests name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vk_tests_principal GTest::gtest)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VK_TESTDATA=${PROJECT_SOURCE_DIR}/testdata;${VK_FUITES}"
    TIMEOUT ${VK_LIMITE_TEST})
  if(name IN_LIST VK_TESTS_LONGS)
    set_tests_properties(${name} PROPERTIES COST 1000)
  endif()
  if(VK_UNITY AND NOT VK_FUZZ)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VK_UNITY_BATCH})
    # In a batch, a source's fixtures in its unnamed namespace look as if they came from a header.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    foreach(f IN LISTS VK_UNITY_SEULS)
      set_source_files_properties(${PROJECT_SOURCE_DIR}/${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
  endif()
endfunction()

# The libraries' sources compile in batches too: a batch parses the Qt and suite headers once
# for all its sources. Batches of VK_UNITY_LOT_BIBLIOTHEQUES sources keep enough compiler runs
# for 2 to 8 cores. The fuzzing build batches them too: instrumented with clang, one run per
# source costs several times as long. The check of make test does not (vk_controle_sources).
option(VK_UNITY_BIBLIOTHEQUES "Compile the libraries' sources in batches" ON)
set(VK_UNITY_LOT_BIBLIOTHEQUES 16 CACHE STRING "Sources in a batch of a library")

# Library sources that compile alone. In a batch, every source shares one unnamed namespace,
# one set of macros and the `using` directives of the sources before it; a source listed here
# defines a helper under a name that another source of its library defines too, or under the
# name of a function or constant of a header that a later source of the batch uses (there the
# helper would be taken silently, the failure showing only in the tests), or brings a
# namespace into scope that makes another source's call ambiguous. When a new source fails
# to compile only in a batch ("redefinition of", "conflicting declaration", "is ambiguous" in a
# file under .../Unity/unity_*.cxx), or a test fails only with batches on (configure with
# -DVK_UNITY_BIBLIOTHEQUES=OFF to compare), give the helper a distinct name, fold a true
# duplicate into one shared function in a header, or, in a folder where that is not yet
# possible, add the source here.
set(VK_UNITY_SEULS_BIBLIOTHEQUES
  # The argument kinds (plane/model/genresarguments.h) and the formula node kinds
  # (plane/mathtext/expressions.h) share names with other values.
  plane/dialogs/modeledialogue.cpp
  space/model/creation.cpp
  space/model/creationnoms.cpp
  space/model/redefinition.cpp
  space/text/composes.cpp
  space/text/listes.cpp
)

# Called once all targets exist: every library of the suite with more than one source.
function(vk_unifier_bibliotheques)
  # The check of sources_seules (below) compiles each source alone.
  if(NOT VK_UNITY_BIBLIOTHEQUES OR VK_FUZZ_CONTROLE)
    return()
  endif()
  set(cibles)
  foreach(dir base platform plane space shell)
    vk_cibles_sous(${PROJECT_SOURCE_DIR}/${dir} c)
    list(APPEND cibles ${c})
  endforeach()
  foreach(t IN LISTS cibles)
    get_target_property(type ${t} TYPE)
    get_target_property(dossier ${t} SOURCE_DIR)
    if(NOT type MATCHES "^(OBJECT|STATIC|SHARED)_LIBRARY$" OR dossier MATCHES "/tests$")
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources n)
    if(n LESS 2)
      continue()
    endif()
    set_target_properties(${t} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${VK_UNITY_LOT_BIBLIOTHEQUES})
    # A class of one source with a member of its unnamed namespace looks, in a batch, as if it
    # came from a header.
    target_compile_options(${t} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    set(seuls)
    foreach(f IN LISTS VK_UNITY_SEULS_BIBLIOTHEQUES)
      list(APPEND seuls ${PROJECT_SOURCE_DIR}/${f})
    endforeach()
    # The phrase tables made at build time compile alone: each names its table alike.
    foreach(f IN LISTS sources)
      if(f MATCHES "^${PROJECT_BINARY_DIR}/")
        list(APPEND seuls ${f})
      endif()
    endforeach()
    if(seuls)
      set_source_files_properties(${seuls} TARGET_DIRECTORY ${t}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Every source compiles on its own: in a batch a source has the includes of the sources before
# it, and with a precompiled header those of the standard headers, so a missing include shows
# only when the batches change. The check of make test (VK_FUZZ_CONTROLE, where neither batches
# nor precompiled headers are used) compiles every source on its own; the target sources_seules
# builds the object of every source of the suite and nothing else.
function(vk_controle_sources)
  if(NOT VK_FUZZ_CONTROLE)
    return()
  endif()
  # A source whose first directive includes GoogleTest takes that header precompiled: the same
  # declarations at the same place, read once a program instead of once a source (alone, it is
  # half of what such a source costs). Any other source reads its headers itself.
  set(objets)
  foreach(dir base platform fenetres testing plane space shell controls)
    vk_cibles_compilees(${PROJECT_SOURCE_DIR}/${dir} cibles)
    foreach(t IN LISTS cibles)
      list(APPEND objets $<TARGET_OBJECTS:${t}>)
      get_target_property(sources ${t} SOURCES)
      get_target_property(dossier ${t} SOURCE_DIR)
      set(avec)
      set(sans)
      foreach(f IN LISTS sources)
        if(NOT f MATCHES "\\.cpp$")
          continue()
        endif()
        get_filename_component(chemin ${f} ABSOLUTE BASE_DIR ${dossier})
        set(premiere)
        if(EXISTS ${chemin})
          file(STRINGS ${chemin} premiere REGEX "^[ \t]*#" LIMIT_COUNT 1)
        endif()
        if(premiere STREQUAL "#include <gtest/gtest.h>")
          list(APPEND avec ${f})
        else()
          list(APPEND sans ${f})
        endif()
      endforeach()
      if(avec)
        target_precompile_headers(${t} PRIVATE <gtest/gtest.h>)
        if(sans)
          set_source_files_properties(${sans} TARGET_DIRECTORY ${t} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
      endif()
    endforeach()
  endforeach()
  add_custom_target(sources_seules DEPENDS ${objets})
endfunction()
