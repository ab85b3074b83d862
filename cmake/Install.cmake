# Installation and the Debian package. Included from the top-level
# CMakeLists.txt; the programs' own install rules stand beside their targets
# (coursebook, coursebook-check, the engine modules in toolkit/browser/engine
# and toolkit/media/engine, the display guardian in display/guardian).
#
#   bin/coursebook, bin/coursebook-check
#   lib/<arch>/coursebook/coursebook-webengine.so  the browser, loaded at run time
#   lib/<arch>/coursebook/coursebook-media.so      the media engine, loaded at run time
#   lib/<arch>/coursebook/coursebook-display-guard the display guardian, started at run time
#   lib/<arch>/coursebook/{Test/ATest,Zadani/Zadan} the stand-in programs
#   share/coursebook/course/            the sample course (the content folder);
#                                       its Test/ATest and Zadani/Zadan link to the above
#   share/applications/org.coursebook.CourseBook.desktop
#   share/metainfo/org.coursebook.CourseBook.metainfo.xml
#   share/icons/hicolor/{48x48,256x256}/apps/org.coursebook.CourseBook.png
#   share/man/man1/{coursebook,coursebook-check}.1.gz
#   share/doc/coursebook/{copyright,changelog.gz}, share/lintian/overrides/coursebook
include(GNUInstallDirs)

set(COURSEBOOK_APP_ID org.coursebook.CourseBook)
set(COURSEBOOK_COURSE_SUBDIR ${CMAKE_INSTALL_DATADIR}/coursebook/course)
set(COURSEBOOK_PRIVATE_SUBDIR ${CMAKE_INSTALL_LIBDIR}/coursebook)
set(COURSEBOOK_DOC_SUBDIR ${CMAKE_INSTALL_DATADIR}/doc/coursebook)
set(_freedesktop ${CMAKE_SOURCE_DIR}/assets/freedesktop)
set(_generated ${CMAKE_BINARY_DIR}/freedesktop)

# The sample course. Its stand-in programs are architecture-dependent, so
# they are installed in the private library folder and the course's Test and
# Zadani folders hold relative links to them, where the course book and
# coursebook-check look for programs under the course folder.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/sample/ DESTINATION ${COURSEBOOK_COURSE_SUBDIR})
install(TARGETS ATest DESTINATION ${COURSEBOOK_PRIVATE_SUBDIR}/Test)
install(TARGETS Zadan DESTINATION ${COURSEBOOK_PRIVATE_SUBDIR}/Zadani)
foreach(_program Test/ATest Zadani/Zadan)
  get_filename_component(_folder ${_program} DIRECTORY)
  file(RELATIVE_PATH _target /${COURSEBOOK_COURSE_SUBDIR}/${_folder} /${COURSEBOOK_PRIVATE_SUBDIR}/${_program})
  install(CODE "
    set(_link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${COURSEBOOK_COURSE_SUBDIR}/${_program}\")
    file(CREATE_LINK \"${_target}\" \"\${_link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_link}\")
  ")
endforeach()

# The menu entry starts the course book, by its absolute path, in the course
# folder, which is its content root. Both folders are known only when
# installing (a package is staged with another root), so the entry is written then.
install(CODE "
  set(COURSEBOOK_COURSE_DIR \"\${CMAKE_INSTALL_PREFIX}/${COURSEBOOK_COURSE_SUBDIR}\")
  set(COURSEBOOK_BIN_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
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

# Copyright (machine-readable), changelog and manual pages, the last two
# compressed as Debian wants them (gzip -n: no name or time stamp inside).
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${COURSEBOOK_DOC_SUBDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME coursebook)
foreach(_doc packaging/changelog:${COURSEBOOK_DOC_SUBDIR}
             ${CMAKE_SOURCE_DIR}/docs/man/coursebook.1:${CMAKE_INSTALL_MANDIR}/man1
             ${CMAKE_SOURCE_DIR}/docs/man/coursebook-check.1:${CMAKE_INSTALL_MANDIR}/man1)
  string(REPLACE ":" ";" _pair ${_doc})
  list(GET _pair 0 _source)
  list(GET _pair 1 _destination)
  get_filename_component(_name ${_source} NAME)
  install(CODE "
    set(_gz \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_destination}/${_name}.gz\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_destination}\")
    execute_process(COMMAND gzip -9 -n -c \"${_source}\" OUTPUT_FILE \"\${_gz}\"
                    WORKING_DIRECTORY \"${CMAKE_BINARY_DIR}\" COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_gz}\")
  ")
endforeach()

# cpack -G DEB: the libraries found by dpkg-shlibdeps, plus what is loaded at
# run time and so never shows as a linked library: the GStreamer decoders of
# the video (plugins-bad holds the H.264 parser and the IMA ADPCM decoder,
# which no narrower package carries), the fonts the screens' legacy font
# names map to and Qt's platform plugins. (The web engine's libraries are found by dpkg-shlibdeps
# in the browser module, its helper process in libqt6webenginecore6-bin as
# their dependency.) The binaries are stripped; their debug symbols go to a
# coursebook-dbgsym package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME coursebook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_CONTACT "${COURSEBOOK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${COURSEBOOK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "electronic course book for an introductory tourism course")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The course book shows the course's modules, glossary, photo album and
video and starts its test and assignments programs. It comes with a sample
course and coursebook-check, which checks a course folder for missing or
broken files and references.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-libav, fonts-liberation, fonts-dejavu-core, \
qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/CompleteDebugPackage.cmake)
include(CPack)
