# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# The Debian package: `cpack -G DEB` in a build directory (build it first) writes
# quillet_<version>_<arch>.deb, installed under /usr, with stripped programs and its
# dependencies worked out from the shared libraries the programs use.
set(CPACK_PACKAGE_NAME quillet)
set(CPACK_PACKAGE_VENDOR "The HTML Quillet developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop HTML editor with tag buttons, tag builders and custom tags")
# Lines of the description stay within 80 columns, as Debian's tools want them.
set(CPACK_PACKAGE_DESCRIPTION
  "HTML Quillet keeps several HTML documents open as windows inside one main
window. HTML is written by wrapping or extending the selected text with tags:
from a toolbar of picture buttons, from the menus, from tag builders for links,
lists, forms, images and body colours, and from a window of the user's own
custom tags. Files are opened and saved byte for byte, so line ends and
encodings survive, and unsaved text is offered again after a crash.")
set(CPACK_PACKAGE_CONTACT "The HTML Quillet developers <maintainers@quillet.invalid>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# HTML Tidy's library (libtidy5deb1) is found there like Qt's. The platform plugin is loaded at
# run time, so no library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")

include(CPack)
