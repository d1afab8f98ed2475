# Each floor of the product as an include root of its own: a folder in the build tree that holds
# only a link to that floor's sources. A library so sees its own floor's headers and, through
# what it links, those of the floors below it, and no others; tests/build/check_layers.sh
# checks the same for every include, hosts and tools too.
function(vextor_floor_headers target floor)
  set(root ${CMAKE_BINARY_DIR}/floors/${floor})
  set(result 0)
  if(NOT IS_SYMLINK ${root}/${floor})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${floor} ${root}/${floor} RESULT result SYMBOLIC)
  endif()
  if(result STREQUAL "0")
    target_include_directories(${target} PUBLIC ${root})
  else()
    # Where no link can be made, the whole source tree: the check still holds the floors.
    message(WARNING "no link for the ${floor} floor (${result}); its headers see every floor")
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  endif()
endfunction()
