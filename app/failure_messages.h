#pragma once
// The Polish texts of the message boxes that report a failed load or save: each names the file,
// says what went wrong and what the user can do about it.

#include <cstdint>
#include <string>

#include "file_recogniser.h"
#include "patch_writer.h"
#include "system_error_text.h"

namespace trovix {

// The chosen file could not be opened for reading and writing (see CheckTargetFile).
std::wstring LoadFailureMessage(const std::wstring& file, const PatchFailure& failure);

// ApplyPatchPlan failed on the loaded file.
std::wstring SaveFailureMessage(const std::wstring& file, const PatchFailure& failure);

// "Zapisz plik" before any file was loaded.
std::wstring NoFileLoadedMessage();

// The open dialog itself could not be shown (CommDlgExtendedError code).
std::wstring DialogFailureMessage(std::uint32_t errorCode);

// The open dialog's system library could not be loaded (GetLastError code).
std::wstring DialogUnavailableMessage(const std::wstring& library, std::uint32_t systemCode);

// The window's words for a known choice of an area: the caption of its option or box.
using ChoiceCaption = std::wstring (*)(FileArea area, const AreaChoice& choice);

// The question before loading a file that the check does not recognise (Yes loads it): it does
// not look like the game's file, what each area holds, that saving could damage the file.
std::wstring NotTheGameFileQuestion(const std::wstring& file, const FileFindings& findings, ChoiceCaption caption);


}  // namespace trovix
