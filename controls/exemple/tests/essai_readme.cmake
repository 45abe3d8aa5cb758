# Runs the README's example twice in a fresh folder, a new bag then the bag read back: each run
# must end normally, receive event 2 during charge (before it prints b) and find b = 5, and the
# bag must hold the figure.
file(REMOVE_RECURSE "${DOSSIER}")
file(MAKE_DIRECTORY "${DOSSIER}")
foreach(tour premier second)
  execute_process(COMMAND "${PROGRAMME}" WORKING_DIRECTORY "${DOSSIER}"
    RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
  message("${tour} run:\n${sortie}${erreurs}")
  if(NOT statut STREQUAL "0")
    message(FATAL_ERROR "the README's example ended with ${statut}")
  endif()
  string(FIND "${sortie}" "event 2\n" evenement)
  string(FIND "${sortie}" "b = 5\n" valeur)
  if(evenement EQUAL -1 OR valeur EQUAL -1 OR evenement GREATER valeur)
    message(FATAL_ERROR "the README's example did not receive event 2 during charge, then find b = 5")
  endif()
  file(READ "${DOSSIER}/plan.ini" contenu)
  string(FIND "${contenu}" "TexteDeLaFigure=" trouve)
  if(trouve EQUAL -1)
    message(FATAL_ERROR "plan.ini holds no figure:\n${contenu}")
  endif()
endforeach()
