#pragma once
// What the load command ("Wczytaj plik") needs besides the window: where the game keeps its
// install folder in the registry, and the dialog's starting folder.

#include <cstdint>
#include <string>

#include "choose_file.h"

namespace trovix {

// The game's own install key in HKEY_LOCAL_MACHINE (32-bit view) and the value read from it.
inline constexpr char SavePathKey[] = "SOFTWARE\\Aspyr\\Tony Hawk's American Wasteland\\Install";
inline constexpr char SavePathValue[] = "Save Path";

inline constexpr wchar_t LoadFilter[] = L"qb_e.pab.wpc (*.wpc)|*.wpc|";
// OFN_FILEMUSTEXIST, and OFN_HIDEREADONLY: the save always writes, so the dialog must not offer to
// open the file read-only.
inline constexpr std::uint32_t LoadFlags = 0x1000 | 0x4;

// Where the game's data folder is when it was installed in the usual place, under the folder
// named by an environment variable (ProgramFiles(x86), then ProgramFiles).
inline constexpr wchar_t DefaultDataFolder[] = L"Aspyr Media, Inc\\THAW\\Game\\data\\pak";

// "Save Path" read afresh from the registry; empty text when it cannot be read.
std::wstring ReadSavePath();

// The first existing folder of %ProgramFiles(x86)%\<DefaultDataFolder> and
// %ProgramFiles%\<DefaultDataFolder>; empty text when neither exists.
std::wstring DefaultStartingFolder();

// The registry text when it names an existing folder in fewer than MAX_PATH characters, else the
// default folder (which may be empty too).
std::wstring StartingFolder(const std::wstring& registryText);

// Sets the dialog up for a load: the filter, the starting folder (read from the registry now) and the
// flags. FileName is left alone.
void SetUpLoadDialog(CommonDialog& dialog);

}  // namespace trovix
