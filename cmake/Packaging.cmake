# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts in place besides data/ and src/login, and the Debian package built by CPack:
#   cpack --config build/CPackConfig.cmake -G DEB
# tests/desktop/package.sh builds it and runs lintian on it.

install(TARGETS calvenor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calvenor)
set(CPACK_PACKAGE_VENDOR Calvenor)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for quadratic and cubic equations")
# Until the project has a domain of its own, a documentation domain.
set(CPACK_PACKAGE_CONTACT "Calvenor developers <calvenor@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# One paragraph a list item; CPack indents the lines and writes the empty ones as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Calvenor solves the quadratic equation a·X² + b·X + c = 0 and the cubic
equation a·X³ + b·X² + c·X + d = 0 with real coefficients, which are entered
with the mouse on an on-screen keypad. Each real root shown is the exact root
of the typed equation, correctly rounded to 15 significant digits; complex
roots are reported as such. For a solved quadratic it draws the parabola on
an automatically chosen scale and marks its vertex.

The windows are in Chinese. A login window with a customer account and a
maker account opens the solver windows; calvenor-accounts sets their
passwords.]=])
# Libraries come from dpkg-shlibdeps; the Chinese font is read at run time, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming | fonts-noto-cjk | fonts-wqy-zenhei, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")

# postrm: on purge, the accounts file calvenor-accounts may have written.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/data/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Stripped as dh_strip does it (plain `strip` leaves the .comment and .note sections), in the staging
# folder after the installation and before the package is made.
set(CPACK_STRIP_FILES OFF)
set(CPACK_CALVENOR_STRIP ${CMAKE_STRIP})
set(CPACK_CALVENOR_PROGRAMS ${CMAKE_INSTALL_BINDIR}/calvenor ${CMAKE_INSTALL_BINDIR}/calvenor-accounts)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageStrip.cmake)

include(CPack)
