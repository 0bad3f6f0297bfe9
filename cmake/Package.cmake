# The Debian package: `cpack -G DEB` in the build folder makes
# tolvenira_<version>-1_<arch>.deb from the install rules of cmake/Install.cmake,
# installed under /usr. Its Depends are the shared libraries the program links
# (found by dpkg-shlibdeps) and the font packages the app draws its text with;
# the package carries no copies of the fonts. tools/package-check.sh runs
# lintian on it (docs/packaging.md).
set(CPACK_PACKAGE_NAME tolvenira)
set(CPACK_PACKAGE_VENDOR "Tolvenira Learning")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "talking bee that helps young children begin to read the Quran")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tolvenira)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/;/build[^/]*/;/node_modules/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tolvenira Learning <packages@tolvenira.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The extended description: CPack puts CPACK_PACKAGE_DESCRIPTION_SUMMARY above
# it and indents every line, an empty line becoming the paragraph mark " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Tolvenira is a touch app for young children who are beginning to read the
Quran. A talking bee speaks Arabic letters, syllables, words and short verse
fragments, each shown with its Latin transliteration. There are six reading
stages, timed quiz games with stars for the best scores, a safari car ride
and a balloon game.

The app shows advertising (a banner, full-screen advertisements after some
games and an advertisement for the publisher's other apps), always requested
as child-directed and not personalised. It keeps only the best score of each
game.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-hosny-amiri, fonts-sil-andika")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xvfb")

# The package's own documents in /usr/share/doc/tolvenira: the copyright file
# and the Debian changelog, whose newest entry must be this version. They are
# installed by `cmake --install` as well; they name the package, not the build.
set(_debian_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
file(STRINGS ${TOLVENIRA_PACKAGING_DIR}/changelog _changelog_top LIMIT_COUNT 1)
if(NOT _changelog_top MATCHES "^tolvenira \\(${_debian_version}\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with an entry for ${_debian_version}: ${_changelog_top}")
endif()
set(_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
set(_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian)
add_custom_command(
  OUTPUT ${_changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${TOLVENIRA_PACKAGING_DIR}/changelog ${_changelog}
  COMMAND ${GZIP_PROGRAM} -9 -n -f ${_changelog}
  DEPENDS ${TOLVENIRA_PACKAGING_DIR}/changelog
  COMMENT "Debian changelog"
  VERBATIM)
add_custom_target(tolvenira_changelog ALL DEPENDS ${_changelog}.gz)
install(FILES ${_changelog}.gz ${TOLVENIRA_PACKAGING_DIR}/copyright DESTINATION ${_doc_dir})
# The lintian tags that cannot apply to this package, each with its reason.
install(FILES ${TOLVENIRA_PACKAGING_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${CPACK_PACKAGE_NAME})

include(CPack)
