#pragma once
// Where the load's dialog ("Wczytaj plik") opens: the folder the game's install key names, else
// the game's usual install folder.

#include <string>

#include "open_dialog.h"

namespace trovix {

// The game's own install key in HKEY_LOCAL_MACHINE (32-bit view) and the value read from it.
inline constexpr char GameInstallKey[] = "SOFTWARE\\Aspyr\\Tony Hawk's American Wasteland\\Install";
inline constexpr char SavePathValue[] = "Save Path";

// The only kind of file the load's dialog lists, in the dialog's own form: the description and
// the pattern, each ended by a NUL, then the empty string that ends the list (the literal's NUL).
inline constexpr wchar_t LoadFilter[] = L"qb_e.pab.wpc (*.wpc)\0*.wpc\0";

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

// What the load's dialog shows: the filter and the starting folder, read from the registry now.
OpenDialogRequest LoadDialogRequest();

}  // namespace trovix
