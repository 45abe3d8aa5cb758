# Runs the README's example twice in a fresh folder, a new bag then the bag read back: each run
# must end normally, receive event 2 during charge (before it prints b) and find b = 5, and the
# bag must hold the figure; then once with the page open.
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

# A host's Quit with the control's property page open ends the run as well, and writes a new bag.
# The bound only stops a run that would hang.
file(REMOVE "${DOSSIER}/plan.ini")
execute_process(COMMAND "${PROGRAMME}" --page WORKING_DIRECTORY "${DOSSIER}" TIMEOUT 60
  RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
message("run with the page open:\n${sortie}${erreurs}")
if(NOT statut STREQUAL "0")
  message(FATAL_ERROR "the README's example with its page open ended with ${statut}")
endif()
file(READ "${DOSSIER}/plan.ini" contenu)
string(FIND "${contenu}" "b = 2*a" trouve)
if(trouve EQUAL -1)
  message(FATAL_ERROR "plan.ini holds no figure after a quit with the page open:\n${contenu}")
endif()
