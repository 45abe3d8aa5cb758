# Helpers shared by the directories of the suite.

# vk_add_tests(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per directory, registered as one CTest test. Its main (testing/)
# makes a fault caught inside an entry point fail the test.
function(vk_add_tests name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vk_tests_principal GTest::gtest)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VK_TESTDATA=${PROJECT_SOURCE_DIR}/testdata"
    TIMEOUT 600)
endfunction()
