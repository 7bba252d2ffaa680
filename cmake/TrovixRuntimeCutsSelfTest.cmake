# The self-test of the runtime cuts' checks (TrovixRuntimeCuts.cmake, TrovixTracedLink.cmake) and
# of the stubs' report: each check must fail on its fault and pass without it.
#   cmake -DCASE=names|callers|console|window -DCXX=... -DNM=... -DPOINTER_SIZE=4|8
#         -DCUTS_FILE=... -DCUT_OBJECTS=a.obj|b.obj -DEMULATOR=... -DWORK=DIR
#         -P TrovixRuntimeCutsSelfTest.cmake
# names    the configure check: the real names pass; another architecture's size_t letter and a
#          runtime variable instead of a function fail.
# callers  the link check: a program that the runtime's own members call the cut functions in
#          links; the same program calling one itself fails, and so does one the runtime never
#          calls them in (the cut saves nothing).
# console  a console program that reaches a stub says so on stderr and fails.
# window   a windowed program that reaches a stub shows a box titled "Trovix" saying so (read
#          back by a thread of the program, which then closes it) and fails. Needs a display.

set(CMAKE_CXX_COMPILER "${CXX}")
set(CMAKE_NM "${NM}")
set(CMAKE_SIZEOF_VOID_P "${POINTER_SIZE}")
include("${CMAKE_CURRENT_LIST_DIR}/TrovixRuntimeCuts.cmake")
string(REPLACE "|" ";" CUT_OBJECTS "${CUT_OBJECTS}")
if(POINTER_SIZE EQUAL 8)
  set(letter y)
  set(other_letter j)
else()
  set(letter j)
  set(other_letter y)
endif()
set(random_device_init _ZNSt13random_device7_M_initEPKc${letter})
set(sso_string_from _ZNSt12__sso_stringC1EPKc${letter})
file(MAKE_DIRECTORY "${WORK}")

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

if(CASE STREQUAL "names")
  foreach(name ${random_device_init} ${sso_string_from})
    trovix_runtime_function_error(${name} error)
    if(error)
      fail("the real name ${name} fails the check: ${error}")
    endif()
    message(STATUS "passes: ${name}")
  endforeach()
  foreach(name _ZNSt13random_device7_M_initEPKc${other_letter} _ZNSt12__sso_stringC1EPKc${other_letter} _ZSt4cout)
    trovix_runtime_function_error(${name} error)
    if(NOT error MATCHES "defines no function")
      fail("the wrong name ${name} passes the check")
    endif()
    message(STATUS "caught: ${error}")
  endforeach()
  return()
endif()

# link(OUT SOURCE RESULT OUTPUT [options...]): SOURCE built with the cut objects, through the link
# checker, with the options a program linking trovix_runtime_cuts gets.
function(link exe source result output)
  set(cut_options "")
  foreach(name ${random_device_init} ${sso_string_from})
    list(APPEND cut_options -Wl,--wrap=${name} -Wl,--trace-symbol=${TROVIX_SYMBOL_PREFIX}${name}
         -Wl,--trace-symbol=${TROVIX_SYMBOL_PREFIX}__wrap_${name})
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" -DTROVIX_RUNTIME_CUTS_FILE=${CUTS_FILE}
                          -P "${CMAKE_CURRENT_LIST_DIR}/TrovixTracedLink.cmake" --
                          "${CXX}" -static ${ARGN} "${WORK}/${source}" ${CUT_OBJECTS} ${cut_options} -o "${WORK}/${exe}"
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} "${failed}" PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

set(throws [[
#include <stdexcept>
#include <string>
int main(int argc, char**) {
    try {
        if (argc > 0) throw std::runtime_error(std::string("stopped"));
    } catch (const std::exception& error) {
        return error.what()[0] == 's' ? 0 : 1;
    }
    return 1;
}
]])

if(CASE STREQUAL "callers")
  file(WRITE "${WORK}/throws.cpp" "${throws}")
  string(REPLACE "int main" "extern \"C\" void ${random_device_init}(const char*, decltype(sizeof 0));\nint main"
                 calls_it "${throws}")
  string(REPLACE "return 1;\n}" "${random_device_init}(\"default\", 7);\n    return 1;\n}" calls_it "${calls_it}")
  file(WRITE "${WORK}/calls_it.cpp" "${calls_it}")
  file(WRITE "${WORK}/calls_nothing.cpp" "int main() { return 0; }\n")
  link(throws.exe throws.cpp failed out)
  if(failed)
    fail("a program that only the runtime's own members call the cut functions in fails the link check:\n${out}")
  endif()
  message(STATUS "passes: the runtime's own callers")
  link(calls_it.exe calls_it.cpp failed out)
  if(NOT failed OR NOT out MATCHES "reference to [^\n]*${random_device_init}\n *is not one of the runtime's members")
    fail("a program calling ${random_device_init} itself passes the link check:\n${out}")
  endif()
  if(EXISTS "${WORK}/calls_it.exe")
    fail("the link check failed but left its output")
  endif()
  message(STATUS "caught: another caller of ${random_device_init}")
  link(calls_nothing.exe calls_nothing.cpp failed out)
  if(NOT failed OR NOT out MATCHES "nothing references ${random_device_init}")
    fail("a program the runtime never calls the cut functions in passes the link check:\n${out}")
  endif()
  message(STATUS "caught: a cut that saves nothing")
  return()
endif()

# reach(SOURCE SUBSYSTEM): SOURCE calling the random_device stub, linked with the cut objects
# (and no check: it calls the stub directly), run under the emulator; its status and output.
function(reach source subsystem result output)
  execute_process(COMMAND "${CXX}" -static -m${subsystem} "${WORK}/${source}" ${CUT_OBJECTS} -o "${WORK}/${source}.exe"
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    fail("cannot build ${source}:\n${out}")
  endif()
  execute_process(COMMAND ${EMULATOR} "${WORK}/${source}.exe" WORKING_DIRECTORY "${WORK}" TIMEOUT 60
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} "${status}" PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "console")
  file(WRITE "${WORK}/reaches.cpp" "extern \"C\" void __wrap_${random_device_init}();\nint main() {\n    __wrap_${random_device_init}();\n    return 0;\n}\n")
  reach(reaches.cpp console status out)
  if(status EQUAL 0 OR NOT out MATCHES "trovix-cli: internal error: the C\\+\\+ runtime called std::random_device::_M_init")
    fail("a console program that reaches the stub does not say so on stderr (status ${status}):\n${out}")
  endif()
  message(STATUS "caught (status ${status}): ${out}")
  return()
endif()

if(CASE STREQUAL "window")
  # The program's second thread waits for the box, writes its title and text to box.txt and
  # presses its button; the stub then ends the program.
  file(WRITE "${WORK}/reaches_in_window.cpp" "#include <windows.h>
#include <cstdio>
extern \"C\" void __wrap_${random_device_init}();
// A box of this process only: other tests may show theirs in the same display meanwhile.
static BOOL CALLBACK NoteOwnBox(HWND window, LPARAM found) {
    DWORD process = 0;
    wchar_t kind[16] = L\"\";
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || GetClassNameW(window, kind, 16) == 0 || lstrcmpW(kind, L\"#32770\") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}
static DWORD WINAPI ReadTheBox(void*) {
    for (int tries = 0; tries < 2000; ++tries) {
        HWND box = nullptr;
        EnumWindows(NoteOwnBox, reinterpret_cast<LPARAM>(&box));
        wchar_t title[64] = L\"\", text[1024] = L\"\";
        if (box != nullptr && GetWindowTextW(box, title, 64) > 0 && GetDlgItemTextW(box, 0xFFFF, text, 1024) > 0) {
            if (FILE* out = _wfopen(L\"box.txt\", L\"w, ccs=UTF-8\")) {
                fwprintf(out, L\"title: %ls\\ntext: %ls\\n\", title, text);
                fclose(out);
            }
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return 0;
        }
        Sleep(10);
    }
    return 1;
}
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CloseHandle(CreateThread(nullptr, 0, ReadTheBox, nullptr, 0, nullptr));
    __wrap_${random_device_init}();
    return 0;
}
")
  file(REMOVE "${WORK}/box.txt")
  reach(reaches_in_window.cpp windows status out)
  set(box "")
  if(EXISTS "${WORK}/box.txt")
    file(READ "${WORK}/box.txt" box)
  endif()
  if(status EQUAL 0 OR NOT box MATCHES "title: Trovix\ntext: Trovix napotkał błąd wewnętrzny: wywołał funkcję biblioteki C\\+\\+, której ta wersja nie zawiera \\(std::random_device::_M_init")
    fail("a windowed program that reaches the stub shows no box titled Trovix saying so (status ${status}):\n${box}${out}")
  endif()
  message(STATUS "caught (status ${status}): ${box}")
  return()
endif()

fail("CASE is '${CASE}': names, callers, console or window")
