# Cross-compiles for 64-bit Windows with MinGW-w64 (the posix-thread variant,
# which has std::thread and friends in its libstdc++), linking statically so
# that rigprint.exe and the test programs run on their own, without the
# MinGW runtime DLLs beside them. Test programs run through Wine.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RIGPRINT_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${RIGPRINT_MINGW_TRIPLET}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${RIGPRINT_MINGW_TRIPLET}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${RIGPRINT_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot only; programs from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${RIGPRINT_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian installs the 64-bit loader as wine64 in some releases and only the
# wine launcher script on PATH in others; either runs a 64-bit program.
find_program(RIGPRINT_WINE NAMES wine64 wine)
if(RIGPRINT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${RIGPRINT_WINE})
endif()
