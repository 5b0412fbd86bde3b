# SPDX-License-Identifier: GPL-3.0-or-later
# The installer, keld-2-<version>-setup.exe, made by CPack's NSIS generator with Debian's makensis
# beside the ZIP: it installs the download's folder into Program Files\KELD-2, adds a Start-menu
# entry for keld-2.exe and an uninstaller that Windows lists under installed apps, shows the
# licence before it installs, and runs silently with /S (the uninstaller too). Included by
# WindowsRelease.cmake before CPack.
find_program(KELD_MAKENSIS makensis)
if(KELD_MAKENSIS)
    set(CPACK_GENERATOR ZIP NSIS)
else()
    message(WARNING "makensis (Debian's nsis package) is missing: no installer is made")
    set(CPACK_GENERATOR ZIP)
endif()
set(CPACK_NSIS_EXECUTABLE ${KELD_MAKENSIS})
# A 64-bit installer for the 64-bit programs: it runs where they run (a 64-bit Wine included,
# which has no 32-bit side), and writes the apps entry into the 64-bit registry.
set(CPACK_NSIS_DEFINES "  Target amd64-unicode")
# The installer's own name; the ZIP keeps the package's (CPackWindowsOptions.cmake.in).
set(KELD_INSTALLER_NAME keld-2-${PROJECT_VERSION}-setup)
set(KELD_INSTALLER_FILE ${PROJECT_BINARY_DIR}/${KELD_INSTALLER_NAME}.exe)
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackWindowsOptions.cmake.in
               ${PROJECT_BINARY_DIR}/CPackWindowsOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackWindowsOptions.cmake)

set(CPACK_PACKAGE_INSTALL_DIRECTORY KELD-2)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY KELD-2)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The installer's title and the Start-menu folder.
set(CPACK_NSIS_PACKAGE_NAME "KELD-2")
set(CPACK_NSIS_DISPLAY_NAME "KELD-2")
set(CPACK_NSIS_MUI_ICON ${KELD_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${KELD_WINDOWS_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME keld-2.exe)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
if(KELD_HOMEPAGE_URL)
    set(CPACK_NSIS_URL_INFO_ABOUT ${KELD_HOMEPAGE_URL})
endif()
# The licence page: the GPL as the ZIP carries it.
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/zip/LICENSE.txt)
# The Start-menu entry: keld-2.exe, named KELD-2; the manuals beside it.
set(CPACK_PACKAGE_EXECUTABLES keld-2 KELD-2)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MENU_LINKS
    KELD_Manual_en.PDF "KELD-2 Manual"
    KELD_Manual.PDF "KELD-2 Manual (Japanese)")
