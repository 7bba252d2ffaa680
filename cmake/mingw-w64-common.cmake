# Shared by the MinGW-w64 toolchain files: they set TROVIX_MINGW_TRIPLET first.
# TROVIX_MINGW_THREADS picks the compilers' thread model. The product is built with win32 threads:
# it starts no thread, and the posix model links winpthreads in, with its TLS callbacks and its
# imports of SuspendThread and GetThreadContext. The tests start threads with std::thread, which
# this compiler's win32 model lacks, so the presets that build them ask for posix.
if(NOT DEFINED TROVIX_MINGW_THREADS)
  set(TROVIX_MINGW_THREADS win32)
endif()
if(NOT TROVIX_MINGW_THREADS MATCHES "^(win32|posix)$")
  message(FATAL_ERROR "TROVIX_MINGW_THREADS is '${TROVIX_MINGW_THREADS}': win32 or posix")
endif()
# try_compile projects read this file too, with the same model.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TROVIX_MINGW_THREADS)
set(CMAKE_C_COMPILER   ${TROVIX_MINGW_TRIPLET}-gcc-${TROVIX_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${TROVIX_MINGW_TRIPLET}-g++-${TROVIX_MINGW_THREADS})
set(CMAKE_RC_COMPILER  ${TROVIX_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TROVIX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(NOT DEFINED TROVIX_WINE)
  set(TROVIX_WINE /usr/lib/wine/wine64)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${TROVIX_WINE})
