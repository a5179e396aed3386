# Each bad command line is refused in plain words, with the usage line below them, and nothing is played or written;
# --help is answered once the rest of the line holds together.
set(usage "Usage: autoplay [--seed N] [--years N] [--campaign] [--idle] [--describe] [--data-dir DIR] [--shots DIR] [--help]")
set(folder "--data-dir ${DATA}/never")
set(cases
    "--seed 1 --data-dir A --data-dir B|--data-dir is given 2 times"
    "--seed 1 --data-dir|--data-dir needs the name of a folder"
    "--seed 1 --data-dir --idle|--data-dir needs the name of a folder"
    "--seed 1 ${folder} -- --help|unexpected \"--help\": autoplay takes only the options below"
    "--seed 1 ${folder} --version extra|there is no option --version"
    "--seed 1 ${folder} extra|unexpected \"extra\": autoplay takes only the options below"
    "--seed 1 ${folder} --bogus|there is no option --bogus"
    "--seed x ${folder}|--seed needs a whole number, such as 7"
    "--seed 1 --seed 2 ${folder}|--seed is given 2 times"
    "--seed 1 --years 0 ${folder}|--years needs a number from 1 to 100"
    "--seed 1 --years 1y ${folder}|--years needs a number from 1 to 100"
    "${folder}|autoplay needs --seed, the game's random seed"
    "--seed 1|autoplay needs --data-dir, the folder for the game's saves"
    "--help --seed x|--seed needs a whole number, such as 7")
foreach(case ${cases})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 words)
  list(GET case 1 fault)
  separate_arguments(words UNIX_COMMAND "${words}")
  execute_process(COMMAND ${AUTOPLAY} ${words} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0 OR NOT result MATCHES "^[0-9]+$")
    message(FATAL_ERROR "autoplay ${words} ended with ${result}")
  endif()
  if(NOT err STREQUAL "autoplay: ${fault}\n${usage}\n")
    message(FATAL_ERROR "autoplay ${words} said '${err}', not '${fault}' and the usage line")
  endif()
  if(NOT out STREQUAL "" OR EXISTS ${DATA}/never)
    message(FATAL_ERROR "autoplay ${words} went on: '${out}'")
  endif()
endforeach()
execute_process(COMMAND ${AUTOPLAY} --help RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "--data-dir DIR" OR NOT err STREQUAL "")
  message(FATAL_ERROR "autoplay --help ended with ${result}: '${out}${err}'")
endif()
