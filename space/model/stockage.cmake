# What a space figure owns: its reset, copy and freeing, its stores of solids, extensions,
# meshes, functions and prototypes, and its shared variables. Included from the library's list, so
# paths are given from this file's folder.
add_library(kr_stockage OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/descripteurobjet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listeprototypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nouvellefigure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solides.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stockage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stockfonctions.cpp
)
target_link_libraries(kr_stockage PUBLIC kr_foundation)

add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/tests_stockage ${CMAKE_CURRENT_BINARY_DIR}/model/tests_stockage)
