# SPDX-License-Identifier: GPL-3.0-or-later
# keld-calc.exe as a Windows user downloads it: stripped of debugging data, with a version
# resource and the program's icon, in a ZIP (the "package" target) with the template settings
# file, the three documents, a README and the licences, all in one folder. Included by the
# top-level CMakeLists.txt in a Windows build, after cli/.
#
# Qt draws the icon and the documents, and this build has no Qt: they come from the build for
# this machine (the default preset, KELD_NATIVE_BUILD_DIR), built first, as keld-calc for the
# comparison test does. Nothing binary is kept in the sources.

set(KELD_NATIVE_BUILD_DIR "" CACHE PATH
    "The build for this machine (the default preset), whose icon and documents the download takes")
set(native ${CMAKE_BINARY_DIR}/native)
# Their names, as packaging/ and docs/ give them.
set(native_icon packaging/keld-2.ico)
set(native_documents KELD_Manual.PDF KELD_Manual_en.PDF 物性値.PDF KELD_Report_en.PDF)
set(native_files ${native_icon} ${native_documents})
list(TRANSFORM native_files PREPEND ${native}/ OUTPUT_VARIABLE native_copies)
add_custom_target(keld-native-files
    COMMAND ${CMAKE_COMMAND} -DFROM=${KELD_NATIVE_BUILD_DIR} -DTO=${native}
            "-DFILES=${native_files}" -P ${CMAKE_CURRENT_LIST_DIR}/CopyNativeFiles.cmake
    BYPRODUCTS ${native_copies}
    COMMENT "Taking the icon and the documents from ${KELD_NATIVE_BUILD_DIR}"
    VERBATIM)

# ---- the program -----------------------------------------------------------------------------
# The resource script is compiled on its own, without the C++ options of keld_target_options,
# which the resource compiler does not take.
string(REPLACE "." "," KELD_VERSION_COMMAS "${PROJECT_VERSION}")
set(KELD_WINDOWS_ICON ${native}/${native_icon})
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/keld-calc.rc.in
               ${CMAKE_BINARY_DIR}/generated/keld-calc.rc @ONLY)
add_library(keld_calc_resource OBJECT ${CMAKE_BINARY_DIR}/generated/keld-calc.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/generated/keld-calc.rc PROPERTIES
    OBJECT_DEPENDS ${KELD_WINDOWS_ICON})
add_dependencies(keld_calc_resource keld-native-files)
target_link_libraries(keld-calc PRIVATE keld_calc_resource)
if(MINGW)
    # The build's debugging data made the program 9 MB; the download has none.
    target_link_options(keld-calc PRIVATE -s)
endif()

# ---- the ZIP -------------------------------------------------------------------------------
# Texts for Windows editors: CRLF line ends.
set(zip_texts ${CMAKE_BINARY_DIR}/zip)
if(KELD_HOMEPAGE_URL)
    set(KELD_SOURCE_TEXT "Its source code is published at ${KELD_HOMEPAGE_URL}.")
else()
    set(KELD_SOURCE_TEXT "Its source code is available from ${KELD_MAINTAINER}.")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${zip_texts}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${zip_texts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
# Which licence covers what: the program and documents, and the fonts the documents embed.
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${zip_texts}/COPYRIGHT.txt @ONLY
               NEWLINE_STYLE CRLF)
# The MinGW-w64 runtime linked into the program asks for its notices to go with it.
set(KELD_MINGW_COPYRIGHT /usr/share/doc/mingw-w64-x86-64-dev/copyright CACHE FILEPATH
    "The copyright notices of the MinGW-w64 runtime that keld-calc.exe links")
configure_file(${KELD_MINGW_COPYRIGHT} ${zip_texts}/COPYING.MinGW-w64.txt COPYONLY)
install(FILES ${zip_texts}/README.txt ${zip_texts}/LICENSE.txt ${zip_texts}/COPYRIGHT.txt
              ${zip_texts}/COPYING.MinGW-w64.txt
        DESTINATION ${KELD_DATA_DIR})
list(TRANSFORM native_documents PREPEND ${native}/)
install(FILES ${native_documents} DESTINATION ${KELD_DATA_DIR})

string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" processor)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME keld-2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME keld-2-${PROJECT_VERSION}-windows-${processor})
# One folder of that name in the ZIP, so that unpacking it makes no mess.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The name of the ZIP, for the tests.
set(KELD_ZIP_FILE ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.zip)
include(CPack)
