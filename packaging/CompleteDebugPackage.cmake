# Run by cpack after the packages are made (CPACK_POST_BUILD_SCRIPTS).
# CPack 3.25 writes the debug-symbols package with an md5sums file that names
# its staging folder and without a documentation folder; this rewrites its
# md5sums, makes the symbol files non-executable as Debian's are, and links
# its documentation folder to the main package's, which it depends on.
foreach(_package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT _package MATCHES "-dbgsym_[^/]*\\.ddeb$")
    continue()
  endif()
  set(_root "${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-complete")
  file(REMOVE_RECURSE "${_root}")
  execute_process(COMMAND dpkg-deb -R "${_package}" "${_root}" COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE _files RELATIVE "${_root}" "${_root}/usr/*")
  set(_md5sums "")
  foreach(_file IN LISTS _files)
    file(CHMOD "${_root}/${_file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(MD5 "${_root}/${_file}" _sum)
    string(APPEND _md5sums "${_sum}  ${_file}\n")
  endforeach()
  file(WRITE "${_root}/DEBIAN/md5sums" "${_md5sums}")
  file(MAKE_DIRECTORY "${_root}/usr/share/doc")
  file(CREATE_LINK "${CPACK_PACKAGE_NAME}" "${_root}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym" SYMBOLIC)
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b "${_root}" "${_package}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${_root}")
endforeach()
