# With the saves' folder read-only, the first automatic save fails: autoplay names it and ends with a failure, and
# prints no year as though it had been kept. A first run leaves the saves that the second one starts from.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${AUTOPLAY} --seed 7 --years 1 --data-dir ${DATA} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the first run ended with ${result}")
endif()
file(CHMOD ${DATA}/saves DIRECTORY_PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                               WORLD_EXECUTE)
# Root writes wherever it likes, so the game is played by another user then.
set(as_player)
execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
if(user EQUAL 0)
  execute_process(COMMAND chown -R 65534:65534 ${DATA} COMMAND_ERROR_IS_FATAL ANY)
  set(as_player setpriv --reuid=65534 --regid=65534 --clear-groups)
endif()
execute_process(COMMAND ${as_player} ${AUTOPLAY} --seed 7 --years 1 --data-dir ${DATA} RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
file(CHMOD ${DATA}/saves DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
if(result EQUAL 0)
  message(FATAL_ERROR "autoplay ended well though its saves failed")
endif()
if(NOT err MATCHES "autoplay: a save failed: Couldn.t save the game automatically\\. Slot 1 is as it was: the folder takes no writes\\. \\(cannot write ${DATA}/saves/0003: Permission denied\\)")
  message(FATAL_ERROR "autoplay did not name the save that failed")
endif()
if(out MATCHES "year 1 ")
  message(FATAL_ERROR "autoplay told of a year whose saves failed")
endif()
