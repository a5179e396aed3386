# Installs the game into a scratch folder, as `cmake --install` and the Debian package do, and checks that software
# centres find a valid metainfo file beside the desktop entry. The check reads nothing from the network.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(installed share/applications/gloamvale.desktop share/metainfo/${ID}.metainfo.xml)
  if(NOT EXISTS ${PREFIX}/${installed})
    message(FATAL_ERROR "${installed} is not installed")
  endif()
endforeach()
execute_process(COMMAND appstreamcli validate --no-net --strict --explain ${PREFIX}/share/metainfo/${ID}.metainfo.xml
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the metainfo file is not valid")
endif()
