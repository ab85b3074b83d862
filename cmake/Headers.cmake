# cb_expose_headers(TARGET)
#   Puts the target's headers, and no other file of the source tree, on the
#   include path of the target and of whatever links it, under their paths
#   from the top of the tree ("toolkit/paths/Path.h"). The build tree
#   holds a folder of links to them for each target, so a file compiles only
#   with the headers of its own target and of the targets that target links:
#   an include of any other is not found. A target's headers are the .h files
#   of its source list.
function(cb_expose_headers target)
  set(folder ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${folder})
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.h$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE header)
    cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE name)
    cmake_path(GET name PARENT_PATH subfolder)
    file(MAKE_DIRECTORY ${folder}/${subfolder})
    file(CREATE_LINK ${header} ${folder}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${folder})
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${folder})
  else()
    target_include_directories(${target} PUBLIC ${folder})
  endif()
endfunction()

# cb_implements_headers(TARGET LIBRARY)
#   TARGET, an engine built as a run-time module, implements an interface
#   declared in LIBRARY's headers: it sees those headers (and shows them to
#   whoever links it) but links none of LIBRARY's code, which stays in the
#   program. It is linked with every symbol resolved, so a call into
#   LIBRARY's code fails to link.
function(cb_implements_headers target library)
  target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
endfunction()
