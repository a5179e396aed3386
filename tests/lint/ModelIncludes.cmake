# The include check of scripts/lint passes on the tree as it is, and fails on a copy of it in which a data record
# includes a window's header, or a listed file includes a header other than its listed one.
function(check root expect_failure what)
  execute_process(COMMAND ${CHECK} ${root} RESULT_VARIABLE result ERROR_VARIABLE err)
  if(expect_failure AND result EQUAL 0)
    message(FATAL_ERROR "the check let ${what} pass")
  elseif(NOT expect_failure AND NOT result EQUAL 0)
    message(FATAL_ERROR "the check refused ${what}:\n${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

# Puts an include after the first line of a file of the copy.
function(plant file header)
  file(READ ${COPY}/src/game/${file} text)
  string(REGEX REPLACE "^([^\n]*\n)" "\\1#include \"${header}\"\n" text "${text}")
  file(WRITE ${COPY}/src/game/${file} "${text}")
endfunction()

function(fresh_copy)
  file(REMOVE_RECURSE ${COPY})
  file(MAKE_DIRECTORY ${COPY}/src)
  file(COPY ${SOURCE}/src/game DESTINATION ${COPY}/src)
endfunction()

check(${SOURCE} FALSE "the project")

fresh_copy()
plant(data/ItemData.cpp game/form/sub/SubForm.h)
check(${COPY} TRUE "a data record that includes the window's header")
if(NOT err MATCHES "src/game/data/ItemData.cpp:2: the model may not include game/form/sub/SubForm.h")
  message(FATAL_ERROR "the check did not name the file, the line and the header:\n${err}")
endif()

fresh_copy()
plant(world/Tenant.cpp game/form/GameForm.h)
check(${COPY} TRUE "a listed file that includes a header it is not listed with")

fresh_copy()
plant(village/UserDataShop.cpp game/surface/GameView.h)
check(${COPY} TRUE "a village file that includes the view")

file(REMOVE_RECURSE ${COPY})
