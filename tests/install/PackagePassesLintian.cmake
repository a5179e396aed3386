# Makes the Debian package in a scratch folder, as `cpack` does, and has Debian's checker look at it: an error or a
# warning fails, and so does a package that installs other files than `cmake --install` does.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${SCRATCH}/package RESULT_VARIABLE failed
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB package ${SCRATCH}/package/gloamvale_*.deb)
list(LENGTH package count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages instead of one")
endif()

execute_process(COMMAND lintian --fail-on error,warning --tag-display-limit 0 --display-info ${package}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "lintian refuses the package")
endif()

# What the package installs below /usr against what `cmake --install` puts below its prefix.
execute_process(COMMAND dpkg-deb --contents ${package} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" packaged "${listing}")
list(TRANSFORM packaged REPLACE "^\\./usr/(.*)\n$" "\\1")
list(SORT packaged)
list(FIND packaged games/gloamvale program)
if(program EQUAL -1)
  message(FATAL_ERROR "The package holds no games/gloamvale:\n${listing}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${SCRATCH}/prefix OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${SCRATCH}/prefix ${SCRATCH}/prefix/*)
list(SORT installed)
if(NOT packaged STREQUAL installed)
  set(only_packaged ${packaged})
  list(REMOVE_ITEM only_packaged ${installed})
  list(REMOVE_ITEM installed ${packaged})
  message(FATAL_ERROR "Only in the package: ${only_packaged}\nOnly from cmake --install: ${installed}")
endif()
