#pragma once
// Whether Windows virtualises the files of programs like the game at all: only with UAC on
// (EnableLUA) and its file and registry virtualisation on (EnableVirtualization), both under
// HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System. With either set to 0 the game
// reads and writes its own file, and no VirtualStore copy is read.

namespace trovix {

// False when either value is 0; a value that is missing or not a DWORD counts as on, as
// Windows' default is.
bool FileVirtualisationIsOn();

}  // namespace trovix
