# SPDX-License-Identifier: GPL-3.0-or-later
# The screen-reader and window-system helpers of src/widgets (included from tests/CMakeLists.txt).

# On a private X server, in-process through Qt's xcb platform.
calvenor_test(tst_windowsystem SOURCES widgets/tst_windowsystem.cpp widgets/privatexmain.hpp LIBS calvenor_widgets calvenor_xsession
              PkgConfig::XCB LABELS desktop)

calvenor_test(tst_contextmenu SOURCES widgets/tst_contextmenu.cpp LIBS calvenor_widgets calvenor_xsession
              LABELS desktop)

# Each gap of Qt's AT-SPI bridge that src/widgets/atspigaps fills, on an accessibility bus of its own.
calvenor_test(tst_atspigaps SOURCES widgets/tst_atspigaps.cpp LIBS calvenor_widgets calvenor_xsession Qt6::DBus
              LABELS desktop)
