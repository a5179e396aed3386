# Plays the same year twice, each in a process and a folder of its own: the saves that the two leave must be the same
# byte for byte.
foreach(run first second)
  file(REMOVE_RECURSE ${DATA}/${run})
  execute_process(COMMAND ${AUTOPLAY} --seed 11 --years 1 --data-dir ${DATA}/${run} RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${run}: ${out}${err}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "autoplay ended with ${result}")
  endif()
endforeach()
file(GLOB saves RELATIVE ${DATA}/first/saves ${DATA}/first/saves/*)
file(GLOB again RELATIVE ${DATA}/second/saves ${DATA}/second/saves/*)
if(NOT saves OR NOT saves STREQUAL again)
  message(FATAL_ERROR "the two games saved different files: '${saves}' and '${again}'")
endif()
foreach(save ${saves})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DATA}/first/saves/${save} ${DATA}/second/saves/${save}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "save ${save} differs between two games of the same seed")
  endif()
endforeach()
