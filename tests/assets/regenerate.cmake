# Runs the asset generator twice into fresh directories and compares both
# outputs, file list and bytes, with the committed data directory. The font
# and its licence are links that configuring the build makes, not generator
# output.
foreach(run first second)
  file(REMOVE_RECURSE ${WORK}/${run})
  execute_process(COMMAND ${GENERATOR} ${WORK}/${run} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the generator failed on the ${run} run: ${status}")
  endif()
endforeach()

function(list_files directory result)
  file(GLOB_RECURSE files RELATIVE ${directory} ${directory}/*)
  list(FILTER files EXCLUDE REGEX "^KOMIKAX_")
  list(SORT files)
  set(${result} ${files} PARENT_SCOPE)
endfunction()

list_files(${COMMITTED} committed)
list(LENGTH committed count)
foreach(run first second)
  list_files(${WORK}/${run} generated)
  if(NOT generated STREQUAL committed)
    message(FATAL_ERROR "the ${run} run wrote other files than data/ holds:\n"
                        "generated: ${generated}\ncommitted: ${committed}")
  endif()
  foreach(name ${committed})
    file(SHA256 ${COMMITTED}/${name} expected)
    file(SHA256 ${WORK}/${run}/${name} actual)
    if(NOT expected STREQUAL actual)
      message(FATAL_ERROR "${name} of the ${run} run differs from data/${name}")
    endif()
  endforeach()
endforeach()
message(STATUS "both runs wrote the ${count} committed files, byte for byte")
file(REMOVE_RECURSE ${WORK})
