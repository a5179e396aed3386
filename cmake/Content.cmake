# Turns content/ into Data/ beside the programs, one command for each pack.

# The first python3 on the PATH may not see the distribution's Pillow and NumPy.
function(can_build_content result candidate)
  execute_process(COMMAND ${candidate} -c "import PIL, numpy, tomllib" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(failed)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
find_program(CONTENT_PYTHON python3 HINTS /usr/bin VALIDATOR can_build_content REQUIRED)

file(GLOB manifests CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/content/art content/art/*/manifest.toml)
file(GLOB modules CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tools/content/packs tools/content/packs/[a-z]*.py)
set(packs ${manifests} ${modules})
list(TRANSFORM packs REPLACE "(/manifest\\.toml|\\.py)$" "")

set(stamps)
foreach(pack IN LISTS packs)
  set(base ${PROJECT_BINARY_DIR}/packs/${pack})
  add_custom_command(
    OUTPUT ${base}.stamp
    COMMAND ${CONTENT_PYTHON} ${PROJECT_SOURCE_DIR}/tools/content/build.py ${pack} --out ${PROJECT_BINARY_DIR}/Data
            --key=${GLOAMVALE_SAVE_KEY} --depfile ${base}.d
    DEPFILE ${base}.d
    COMMENT "Packing ${pack}"
    VERBATIM)
  list(APPEND stamps ${base}.stamp)
endforeach()
add_custom_target(content ALL DEPENDS ${stamps})

# A translator's starter pack, which the tests fill in and load as a player would.
set(STARTER_PACK ${PROJECT_BINARY_DIR}/packs/starter_pack.csv)
add_custom_command(
  OUTPUT ${STARTER_PACK}
  COMMAND ${CONTENT_PYTHON} ${PROJECT_SOURCE_DIR}/tools/content/starter_pack.py ${STARTER_PACK} --language fr-FR
          --title Français
  DEPENDS ${PROJECT_BINARY_DIR}/packs/language.stamp ${PROJECT_SOURCE_DIR}/tools/content/starter_pack.py
  COMMENT "Writing a starter pack"
  VERBATIM)
add_custom_target(starter_pack DEPENDS ${STARTER_PACK})
