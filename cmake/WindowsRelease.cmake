# SPDX-License-Identifier: GPL-3.0-or-later
# The programs as a Windows user downloads them: stripped of debugging data, each with a version
# resource and the program's icon; a ZIP (the "package" target) with the template settings file,
# the documents, a README, the licences and the source archive of the commit built, all in one
# folder; and with the windows (KELD_WITH_QT), keld-2.exe in that ZIP too and an installer made
# with NSIS. Included by the top-level CMakeLists.txt in a Windows build, after main/.
#
# The icon is drawn from the picture by rsvg-convert, so that keld-calc.exe builds without any
# Qt. Qt draws the documents: they come from the build for this machine (the default preset,
# KELD_NATIVE_BUILD_DIR), built first, when the download is packed. Nothing binary is kept in
# the sources.

set(KELD_NATIVE_BUILD_DIR "" CACHE PATH
    "The build for this machine (the default preset), whose documents the download takes")
set(native ${CMAKE_BINARY_DIR}/native)
set(native_documents KELD_Manual.PDF KELD_Manual_en.PDF 物性値.PDF KELD_Report_en.PDF)

# ---- the icon ----------------------------------------------------------------------------------
find_program(KELD_RSVG_CONVERT rsvg-convert REQUIRED)
set(KELD_WINDOWS_ICON ${CMAKE_BINARY_DIR}/generated/keld-2.ico)
add_custom_command(
    OUTPUT ${KELD_WINDOWS_ICON}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/windows/make-ico.py
            --rsvg-convert ${KELD_RSVG_CONVERT} --sizes 16,24,32,48,64,256
            ${PROJECT_SOURCE_DIR}/main/keld-2.svg ${KELD_WINDOWS_ICON}
    DEPENDS ${PROJECT_SOURCE_DIR}/main/keld-2.svg ${PROJECT_SOURCE_DIR}/packaging/windows/make-ico.py
    COMMENT "Drawing the Windows icon"
    VERBATIM)
add_custom_target(keld-windows-icon DEPENDS ${KELD_WINDOWS_ICON})

# ---- the programs ------------------------------------------------------------------------------
# A program's icon and version resource, and no debugging data. The resource script is compiled
# on its own, without the C++ options of keld_target_options, which the resource compiler does
# not take.
string(REPLACE "." "," KELD_VERSION_COMMAS "${PROJECT_VERSION}")
function(keld_windows_program target description)
    set(KELD_RC_NAME ${target})
    set(KELD_RC_DESCRIPTION "${description}")
    set(rc ${CMAKE_BINARY_DIR}/generated/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
    add_library(${target}_resource OBJECT ${rc})
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${KELD_WINDOWS_ICON})
    add_dependencies(${target}_resource keld-windows-icon)
    target_link_libraries(${target} PRIVATE ${target}_resource)
    if(MINGW)
        # The build's debugging data made keld-calc.exe 9 MB; the download has none.
        target_link_options(${target} PRIVATE -s)
    endif()
endfunction()
keld_windows_program(keld-calc "keld-calc: ${KELD_SUMMARY}")
if(KELD_WITH_QT)
    keld_windows_program(keld-2 "KELD-2: ${KELD_SUMMARY}")
endif()

# ---- the texts of the download -----------------------------------------------------------------
# Texts for Windows editors: CRLF line ends.
set(zip_texts ${CMAKE_BINARY_DIR}/zip)
set(KELD_SOURCE_ARCHIVE keld-2-${PROJECT_VERSION}-source.tar.gz)
if(KELD_WITH_QT)
    set(KELD_README_PROGRAMS "keld-2.exe and keld-calc.exe")
    string(CONCAT KELD_README_WINDOW
        "\nkeld-2.exe is the KELD-2 window. Installed with keld-2-${PROJECT_VERSION}-setup.exe, it\n"
        "is in the Start menu as KELD-2 (Settings > Apps removes it again); from the ZIP it runs\n"
        "where it was unpacked, with nothing to install: double-click keld-2.exe. Help opens the\n"
        "manuals below with the program Windows opens PDF files with. Your settings\n"
        "(config.txt) and remembered conditions are in Documents\\KELD-2, the language chosen in\n"
        "the preferences in %APPDATA%\\KELD-2\\KELD-2.conf; uninstalling leaves them.\n"
        "\nkeld-2.exe contains Qt 6.4.2, linked statically and used under the GNU\n"
        "Lesser General Public License version 3 (COPYING.LGPL-3.txt): Debian's qt6-base\n"
        "6.4.2+dfsg-10 source package and Qt's svg and charts modules 6.4.2, built by\n"
        "scripts/build-qt-windows in the source archive below, which names the one change made\n"
        "to them. With that archive you can build keld-2.exe again against a Qt of your own.\n")
else()
    set(KELD_README_PROGRAMS "keld-calc.exe")
    set(KELD_README_WINDOW "\nThis download holds the command-line program; the KELD-2 window comes with the installer.\n")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${zip_texts}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${zip_texts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
# Which licence covers what: the program and documents, and the fonts the documents embed.
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${zip_texts}/COPYRIGHT.txt @ONLY
               NEWLINE_STYLE CRLF)
# The MinGW-w64 runtime linked into the programs asks for its notices to go with it.
set(KELD_MINGW_COPYRIGHT /usr/share/doc/mingw-w64-x86-64-dev/copyright CACHE FILEPATH
    "The copyright notices of the MinGW-w64 runtime that the programs link")
configure_file(${KELD_MINGW_COPYRIGHT} ${zip_texts}/COPYING.MinGW-w64.txt COPYONLY)
install(FILES ${zip_texts}/README.txt ${zip_texts}/LICENSE.txt ${zip_texts}/COPYRIGHT.txt
              ${zip_texts}/COPYING.MinGW-w64.txt
        DESTINATION ${KELD_DATA_DIR})
if(KELD_WITH_QT)
    # keld-2.exe holds Qt, linked statically under the GNU Lesser General Public License 3: its
    # text, and README.txt says where Qt's source is and how to relink with another Qt.
    configure_file(/usr/share/common-licenses/LGPL-3 ${zip_texts}/COPYING.LGPL-3.txt COPYONLY)
    install(FILES ${zip_texts}/COPYING.LGPL-3.txt DESTINATION ${KELD_DATA_DIR})
endif()

# ---- the source of the commit built --------------------------------------------------------
# GPL-3.0-or-later has the source go with the programs: git archive of the commit checked out,
# made when the download is packed, beside the packages and in them. Changes not yet committed
# are not in it: pack from a clean checkout (test.sh and CI do).
find_program(KELD_GIT git REQUIRED)
set(KELD_SOURCE_ARCHIVE_FILE ${PROJECT_BINARY_DIR}/${KELD_SOURCE_ARCHIVE})
install(CODE "
    execute_process(
        COMMAND \"${KELD_GIT}\" -C \"${PROJECT_SOURCE_DIR}\" archive --format=tar.gz
                --prefix=keld-2-${PROJECT_VERSION}-source/ -o \"${KELD_SOURCE_ARCHIVE_FILE}\" HEAD
        COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${KELD_SOURCE_ARCHIVE_FILE} DESTINATION ${KELD_DATA_DIR})

# ---- the documents, from the build for this machine ------------------------------------------
list(TRANSFORM native_documents PREPEND ${native}/ OUTPUT_VARIABLE native_copies)
install(CODE "
    execute_process(
        COMMAND \"${CMAKE_COMMAND}\" \"-DFROM=${KELD_NATIVE_BUILD_DIR}\" \"-DTO=${native}\"
                \"-DFILES=${native_documents}\" -P \"${CMAKE_CURRENT_LIST_DIR}/CopyNativeFiles.cmake\"
        COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${native_copies} DESTINATION ${KELD_DATA_DIR})

# ---- the ZIP and the installer -----------------------------------------------------------------
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" processor)
set(CPACK_PACKAGE_NAME keld-2)
set(CPACK_PACKAGE_VENDOR "The KELD-2 team")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${KELD_SUMMARY}")
set(CPACK_PACKAGE_FILE_NAME keld-2-${PROJECT_VERSION}-windows-${processor})
# One folder of that name in the ZIP, so that unpacking it makes no mess.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The name of the ZIP, for the tests.
set(KELD_ZIP_FILE ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.zip)
if(KELD_WITH_QT)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsInstaller.cmake)
else()
    set(CPACK_GENERATOR ZIP)
endif()
include(CPack)
