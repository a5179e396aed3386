# Plays a year with a fixed seed in a fresh folder: the player must end well, have built shops and roads, have housed
# an adventurer, and have given presents, bought equipment, stocked a shop and changed a job.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${AUTOPLAY} --seed 7 --years 1 --data-dir ${DATA} RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "autoplay ended with ${result}")
endif()
if(NOT out MATCHES "year 1 .* shops [1-9][0-9]* roads [1-9]")
  message(FATAL_ERROR "the year built no shop beside a new road")
endif()
if(NOT out MATCHES "year 1 .* homes [1-9]")
  message(FATAL_ERROR "the year housed nobody")
endif()
if(NOT out MATCHES "year 1 .* presents [1-9][0-9]* equipment [1-9][0-9]* stocked [1-9][0-9]* jobs [1-9]")
  message(FATAL_ERROR "the year gave no present, bought no equipment, stocked no shop or changed no job")
endif()
