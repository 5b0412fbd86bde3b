# SPDX-License-Identifier: GPL-3.0-or-later
# Copies files that the build for this machine made into the Windows build, which cannot make
# them itself: cmake -DFROM=folder -DTO=folder -DFILES=a;b;c -P CopyNativeFiles.cmake
foreach(name ${FILES})
    if(NOT EXISTS "${FROM}/${name}")
        message(FATAL_ERROR "${FROM}/${name} is missing: the Windows download takes it from the "
                            "build for this machine; build that first "
                            "(cmake --preset default && cmake --build --preset default)")
    endif()
    get_filename_component(folder "${TO}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${FROM}/${name}" "${TO}/${name}" ONLY_IF_DIFFERENT)
endforeach()
