# Plays a whole campaign through its ending and into a second new game, which must start from what the ending handed
# on. autoplay fails by itself on a swallowed error, a stall, a missing final score, a lost carry-over and a year that
# brought nothing new. The first rank must come within two years and the last not before the eighth; money must never
# run out; by the end the village must have reached the last rank, whose terms ask for facilities of four cells, have
# beaten every boss, and the magic pot must have made something.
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

# The first game's lines, one a year.
string(REGEX MATCHALL "(^|\n)year [0-9]+ [^\n]*" years "${out}")
foreach(year ${years})
  if(NOT year MATCHES "year ([0-9]+) .* lowest (-?[0-9]+) .* rank ([0-9]+) .* bosses ([0-9]+)/([0-9]+) .* new [1-9]")
    message(FATAL_ERROR "a year's line does not read as one: '${year}'")
  endif()
  set(played ${CMAKE_MATCH_1})
  set(lowest ${CMAKE_MATCH_2})
  set(rank ${CMAKE_MATCH_3})
  if(lowest LESS 0)
    message(FATAL_ERROR "the village's money fell to ${lowest} by year ${played}")
  endif()
  if(played EQUAL 2 AND rank LESS 1)
    message(FATAL_ERROR "the village is still at rank 0 after two years")
  endif()
  if(played LESS 8 AND rank GREATER_EQUAL 5)
    message(FATAL_ERROR "the village reached the last rank in year ${played}, before the eighth")
  endif()
  if(played EQUAL 15 AND NOT CMAKE_MATCH_4 EQUAL CMAKE_MATCH_5)
    message(FATAL_ERROR "the campaign reached its ending with ${CMAKE_MATCH_4} of ${CMAKE_MATCH_5} bosses beaten")
  endif()
endforeach()
list(LENGTH years count)
if(NOT count EQUAL 15)
  message(FATAL_ERROR "the first game printed ${count} years instead of 15")
endif()
