# Compares `PROGRAM dump-scene SCENE` with the scene's golden file, byte for byte. On a mismatch it
# shows the difference and how to take the new layout as the golden one.
#   cmake -DPROGRAM=... -DSCENE=... -DGOLDEN=... -DACTUAL=... -P compare.cmake
get_filename_component(actual_dir ${ACTUAL} DIRECTORY)
file(MAKE_DIRECTORY ${actual_dir})
execute_process(COMMAND ${PROGRAM} dump-scene ${SCENE} OUTPUT_FILE ${ACTUAL} ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message("${log}")
  message(FATAL_ERROR "${PROGRAM} dump-scene ${SCENE} failed (${status})")
endif()
set(regenerate "  ${PROGRAM} dump-scene ${SCENE} > ${GOLDEN}")
if(NOT EXISTS ${GOLDEN})
  message(FATAL_ERROR "scene ${SCENE} has no golden file ${GOLDEN}; write it with:\n${regenerate}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GOLDEN} ${ACTUAL} RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${GOLDEN} ${ACTUAL} OUTPUT_VARIABLE difference)
  string(LENGTH "${difference}" length)
  if(length GREATER 8000)
    string(SUBSTRING "${difference}" 0 8000 difference)
    string(APPEND difference "\n... (all of it: diff -u ${GOLDEN} ${ACTUAL})\n")
  endif()
  # A plain message keeps the difference as it is (an error's text is reflowed).
  message("${difference}")
  message(FATAL_ERROR "scene ${SCENE} is no longer laid out as ${GOLDEN} says (the difference is above). "
          "If the change is meant, take it as the golden file, so that the review sees it:\n${regenerate}")
endif()
