# A player who builds nothing: the village must still be at the first rank after some years, and the game must not
# stall with nobody acting.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${AUTOPLAY} --idle --seed 5 --years 3 --data-dir ${DATA} RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "autoplay ended with ${result}")
endif()
if(NOT out MATCHES "year 3 ")
  message(FATAL_ERROR "the idle game did not reach its third year")
endif()
if(out MATCHES "rank [1-9]")
  message(FATAL_ERROR "a village where nothing was built has risen in rank")
endif()
