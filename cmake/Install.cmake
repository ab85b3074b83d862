# Installation and the Debian package. Included from the top-level
# CMakeLists.txt; the programs' own install rules stand beside their targets
# (coursebook, coursebook-check, the stand-in test and assignments programs,
# the web engine module in toolkit/browser).
#
#   bin/coursebook, bin/coursebook-check
#   lib/coursebook/coursebook-webengine.so  the browser, loaded at run time
#   share/coursebook/course/            the sample course (the content folder)
#   share/applications/org.coursebook.CourseBook.desktop
#   share/metainfo/org.coursebook.CourseBook.metainfo.xml
#   share/icons/hicolor/{48x48,256x256}/apps/org.coursebook.CourseBook.png
include(GNUInstallDirs)

set(COURSEBOOK_APP_ID org.coursebook.CourseBook)
set(COURSEBOOK_COURSE_SUBDIR ${CMAKE_INSTALL_DATADIR}/coursebook/course)
set(_freedesktop ${CMAKE_SOURCE_DIR}/assets/freedesktop)
set(_generated ${CMAKE_BINARY_DIR}/freedesktop)

# The sample course. The built stand-in programs are added to its Test and
# Zadani folders by tools/sample_programs.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/sample/ DESTINATION ${COURSEBOOK_COURSE_SUBDIR})

# The menu entry starts the course book in the course folder, which is its
# content root. The folder is known only when installing (a package is
# staged with another prefix than the build was configured with), so the
# entry is written then.
install(CODE "
  set(COURSEBOOK_COURSE_DIR \"${COURSEBOOK_COURSE_SUBDIR}\")
  if(NOT IS_ABSOLUTE \"\${COURSEBOOK_COURSE_DIR}\")
    set(COURSEBOOK_COURSE_DIR \"\${CMAKE_INSTALL_PREFIX}/\${COURSEBOOK_COURSE_DIR}\")
  endif()
  configure_file(\"${_freedesktop}/${COURSEBOOK_APP_ID}.desktop.in\"
                 \"${_generated}/${COURSEBOOK_APP_ID}.desktop\" @ONLY)
")
install(FILES ${_generated}/${COURSEBOOK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${_freedesktop}/${COURSEBOOK_APP_ID}.metainfo.xml ${_generated}/${COURSEBOOK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_generated}/${COURSEBOOK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(_size 48 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/coursebook_${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
          RENAME ${COURSEBOOK_APP_ID}.png)
endforeach()

# cpack -G DEB: the libraries found by dpkg-shlibdeps, plus what is loaded at
# run time and so never shows as a linked library: the GStreamer decoders of
# the video, the fonts the screens' legacy font names map to and Qt's
# platform plugins. (The web engine's libraries are found by dpkg-shlibdeps
# in the browser module, its helper process in libqt6webenginecore6-bin as
# their dependency.)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME coursebook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Course book team <coursebook@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Electronic course book for an introductory tourism course")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The course book shows the course's modules, glossary, photo album and
video and starts its test and assignments programs. It comes with a sample
course and coursebook-check, which checks a course folder for missing or
broken files.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-good, gstreamer1.0-libav, fonts-liberation, fonts-dejavu-core, qt6-qpa-plugins")
include(CPack)
