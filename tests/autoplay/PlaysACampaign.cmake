# Plays a whole campaign through its ending and into a second new game, which must start from what the ending handed
# on. autoplay fails by itself on a swallowed error, a stall, a missing final score and a lost carry-over. By the end
# the village must have reached the last rank, whose terms ask for facilities of four cells, and the magic pot must
# have made something.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${AUTOPLAY} --campaign --seed 1 --years 1 --data-dir ${DATA} RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "autoplay ended with ${result}")
endif()
foreach(line "year 15 .* rank 5 .* pot [1-9][0-9]*/[1-9]" "ending score [1-9]" "second game carries over"
        "second game year 1 ")
  if(NOT out MATCHES "${line}")
    message(FATAL_ERROR "the campaign's output lacks '${line}'")
  endif()
endforeach()
