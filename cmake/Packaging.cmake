# What `cmake --install` puts in place besides data/, and the Debian package built by CPack.

# The accounts tool installs itself from src/login.
install(TARGETS calvenor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calvenor)
set(CPACK_PACKAGE_VENDOR Calvenor)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Calculator for quadratic and cubic equations")
set(CPACK_PACKAGE_CONTACT "Calvenor <calvenor@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Solves a·X² + b·X + c = 0 and a·X³ + b·X² + c·X + d = 0 with real coefficients entered on an on-screen keypad, and draws the parabola of a solved quadratic.")
# Libraries come from dpkg-shlibdeps; the Chinese font is read at run time, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming | fonts-noto-cjk | fonts-wqy-zenhei, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")

include(CPack)
