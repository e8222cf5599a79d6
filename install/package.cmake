# The Debian package that scripts/package.sh makes with CPack: everything the
# installation puts under /usr, depending on every library the program
# loads. dpkg-shlibdeps finds those it links; libcups2, which it loads when
# a queue is first asked for, is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME folioscope)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Folioscope authors")
set(CPACK_PACKAGE_CONTACT "The Folioscope authors <authors@folioscope.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print preview for plain-text documents")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # folioscope_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://folioscope.example)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Folioscope shows a plain-text document as the printer
will print it, with headers and footers, line numbers, word wrap, margins
and nine zoom levels, and prints it through CUPS or into a PDF file. Its
command line prints, renders pages and lists the printers without a window.
.
The package also holds the shared library, its header, CMake package and
pkg-config file, for programs that embed the preview.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcups2")
# Qt's own translations give the standard buttons and dialogs the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-core, qt6-translations-l10n")
# The library's shlibs file, and the trigger that runs ldconfig.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
