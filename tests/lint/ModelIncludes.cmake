# The include check of scripts/lint passes on the tree as it is, and fails on a copy of it in which a data record
# includes a window's header, however the include is written, a listed file includes a header other than its listed
# one, or the framework reaches the game by a relative path.
function(check root expect_failure what)
  execute_process(COMMAND ${CHECK} ${root} RESULT_VARIABLE result ERROR_VARIABLE err)
  if(expect_failure AND result EQUAL 0)
    message(FATAL_ERROR "the check let ${what} pass")
  elseif(NOT expect_failure AND NOT result EQUAL 0)
    message(FATAL_ERROR "the check refused ${what}:\n${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

# Puts an include after the first line of a file of the copy: a header in quotes, or the whole line as it is given.
function(plant file header)
  if(header MATCHES "#")
    set(line "${header}")
  else()
    set(line "#include \"${header}\"")
  endif()
  file(READ ${COPY}/src/${file} text)
  string(REGEX REPLACE "^([^\n]*\n)" "\\1${line}\n" text "${text}")
  file(WRITE ${COPY}/src/${file} "${text}")
endfunction()

function(fresh_copy)
  file(REMOVE_RECURSE ${COPY})
  file(MAKE_DIRECTORY ${COPY}/src)
  file(COPY ${SOURCE}/src/ DESTINATION ${COPY}/src)
endfunction()

# Plants a line in a fresh copy and expects the check to refuse it with a message that matches the pattern, which names
# the file and the line at least.
function(expect_refused file line what pattern)
  fresh_copy()
  plant(${file} "${line}")
  check(${COPY} TRUE "${what}")
  if(NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "the check did not name the file, the line and the header of ${what}:\n${err}")
  endif()
endfunction()

check(${SOURCE} FALSE "the project")

expect_refused(game/data/ItemData.cpp game/form/sub/SubForm.h "a data record that includes the window's header"
               "src/game/data/ItemData.cpp:2: the model may not include game/form/sub/SubForm.h")
expect_refused(game/world/Tenant.cpp game/form/GameForm.h "a listed file that includes a header it is not listed with"
               "src/game/world/Tenant.cpp:2: ")
expect_refused(game/village/UserDataShop.cpp game/surface/GameView.h "a village file that includes the view"
               "src/game/village/UserDataShop.cpp:2: ")

# The other ways of writing an include, each of which the check once let pass.
foreach(line "#include <game/form/sub/SubForm.h>" "#include \"../form/GameForm.h\"" "  #  include \"game/surface/GameView.h\""
             "#include SCREEN_HEADER")
  expect_refused(game/data/ItemData.cpp "${line}" "a data record with the line ${line}" "src/game/data/ItemData.cpp:2: ")
endforeach()

expect_refused(framework/app/Canvas.cpp "#include \"../../game/main/AppData.h\""
               "the framework reaching the game by a relative path"
               "src/framework/app/Canvas.cpp:2: framework may not include ../../game/main/AppData.h")

file(REMOVE_RECURSE ${COPY})
