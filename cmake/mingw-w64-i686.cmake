# Cross-compiling for 32-bit Windows with MinGW-w64 (win32 or posix threads: see
# mingw-w64-common.cmake) on Linux; tests run under 32-bit Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TROVIX_MINGW_TRIPLET i686-w64-mingw32)
set(TROVIX_WINE /usr/lib/wine/wine)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake")
