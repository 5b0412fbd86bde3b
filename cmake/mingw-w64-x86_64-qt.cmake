# SPDX-License-Identifier: GPL-3.0-or-later
# Windows x86-64 with MinGW-w64 and a static Qt built for it (scripts/qt-windows finds or makes
# one): Qt's own toolchain file, which loads ours (mingw-w64-x86_64.cmake) first and then finds
# the Windows Qt, with this machine's Qt tools (moc, rcc, lrelease; the same version) doing the
# work at build time. Where that Qt lives: $KELD_QT_WINDOWS, else the cache folder that
# scripts/qt-windows fills.
if(DEFINED ENV{KELD_QT_WINDOWS} AND NOT "$ENV{KELD_QT_WINDOWS}" STREQUAL "")
    set(keld_qt_windows "$ENV{KELD_QT_WINDOWS}")
else()
    set(keld_qt_windows "$ENV{HOME}/.cache/keld-2/qt-windows-6.4.2")
endif()
set(keld_qt_toolchain "${keld_qt_windows}/lib/cmake/Qt6/qt.toolchain.cmake")
if(NOT EXISTS "${keld_qt_toolchain}")
    message(FATAL_ERROR "No Qt for Windows in ${keld_qt_windows}: run scripts/qt-windows, which "
                        "unpacks the shared copy or builds one (about 40 minutes), or set "
                        "KELD_QT_WINDOWS to its folder")
endif()
set(QT_CHAINLOAD_TOOLCHAIN_FILE "${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake")
set(QT_HOST_PATH /usr CACHE PATH "This machine's Qt, whose tools build for the Windows Qt")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH
    "The CMake packages of this machine's Qt")
include("${keld_qt_toolchain}")
