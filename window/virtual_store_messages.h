#pragma once
// The Polish texts about the VirtualStore copy of the loaded file (see core/virtual_store.h):
// that it exists and the game reads it, a save of the copies alone, and a load or save of a copy
// that failed.

#include <string>
#include <vector>

#include "file_recogniser.h"
#include "patch_writer.h"

namespace trovix {

// At load: the copy exists, the game started without administrator rights reads it, and a save
// writes both files.
std::wstring VirtualStoreCopyNotice(const std::wstring& file, const std::wstring& copy);

// At load: the copy cannot be opened for reading and writing, so the file is not loaded.
std::wstring VirtualStoreCopyLoadFailureMessage(const std::wstring& copy, const FileError& failure);

// At load: the file may not be written, but it has copies, which the game started without
// administrator rights reads and which need no such rights: whether to save the copies alone.
std::wstring CopiesOnlyQuestion(const std::wstring& file, const FileError& refusal,
                                const std::vector<std::wstring>& copies);

// A save of the file failed; the copies were not touched.
std::wstring SaveFailureWithCopiesMessage(const std::wstring& file, const std::vector<std::wstring>& copies,
                                          const PatchFailure& failure, const PatchPlan& plan,
                                          const FileFindings* before);

// The file was saved; the copy was not, because the user said No to the question about it.
std::wstring VirtualStoreCopyNotSavedMessage(const std::wstring& copy);

// The file was saved, its copy was not.
std::wstring VirtualStoreCopySaveFailureMessage(const std::wstring& copy, const PatchFailure& failure,
                                                const PatchPlan& plan, const FileFindings* before);

}  // namespace trovix
