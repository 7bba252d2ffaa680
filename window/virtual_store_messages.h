#pragma once
// The Polish texts about the VirtualStore copy of the loaded file (see core/virtual_store.h):
// that it exists and the game reads it, and a load or save of the copy that failed.

#include <string>

#include "file_recogniser.h"
#include "patch_writer.h"

namespace trovix {

// At load: the copy exists, the game started without administrator rights reads it, and a save
// writes both files.
std::wstring VirtualStoreCopyNotice(const std::wstring& file, const std::wstring& copy);

// At load: the copy cannot be opened for reading and writing, so the file is not loaded.
std::wstring VirtualStoreCopyLoadFailureMessage(const std::wstring& copy, const FileError& failure);

// A save of the file failed; the copy was not touched.
std::wstring SaveFailureWithCopyMessage(const std::wstring& file, const std::wstring& copy, const PatchFailure& failure,
                                        const PatchPlan& plan, const FileFindings* before);

// The file was saved; the copy was not, because the user said No to the question about it.
std::wstring VirtualStoreCopyNotSavedMessage(const std::wstring& copy);

// The file was saved, its copy was not.
std::wstring VirtualStoreCopySaveFailureMessage(const std::wstring& copy, const PatchFailure& failure,
                                                const PatchPlan& plan, const FileFindings* before);

}  // namespace trovix
