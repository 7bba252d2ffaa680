#pragma once
// The Polish texts of every message box the window shows. Those that report a failed load or
// save name the file, say what went wrong and what the user can do about it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "file_recogniser.h"
#include "load_differences.h"
#include "message_box.h"
#include "step_failure.h"
#include "store_copy.h"
#include "system_error_text.h"

namespace trovix {

// Every write of a save is made and the file is closed.
inline constexpr wchar_t SavedMessage[] = L"Zapisano!";

// "About".
inline constexpr wchar_t AboutMessage[] =
    L"Made By Ulbrano For THAW Community.| Stworzone przez Ulbrana dla społeczności THAW.";

// The system would not make the program's window.
inline constexpr wchar_t NoWindowMessage[] = L"Nie można utworzyć okna programu. Uruchom program ponownie.";

// A handler failed in a way nothing else catches (in practice: memory ran out).
inline constexpr wchar_t UnexpectedFailureMessage[] =
    L"Wystąpił nieoczekiwany błąd programu (brak pamięci?). Zamknij inne programy i uruchom program ponownie.";

// The system the program runs on. Under Wine the file's own rights are Linux's, and the advice
// about a file that may not be written names the Linux way as well as Windows'.
enum class Host { Windows, Wine };

// The chosen file could not be read, or could not be opened for reading and writing.
std::wstring LoadFailureMessage(const std::wstring& file, const FileError& failure, Host host);

// A save of `plan` failed on the loaded file; `before` (may be null) is what its check found. A
// failed write names each area it left changed, wholly or partly.
std::wstring SaveFailureMessage(const std::wstring& file, const StepFailure& failure, const SavePlan& plan,
                                const FileFindings* before, Host host);

// The icon of a load's or save's failure box: a warning when no file was given (nothing failed
// yet), else the error icon.
BoxIcon FailureIcon(const FileError& failure);

// More than one file was dropped on the window at once: nothing is loaded.
std::wstring TooManyFilesDroppedMessage(std::size_t count);

// A file was dropped, but the system library that reads drops could not be loaded (GetLastError
// code).
std::wstring DropUnavailableMessage(const std::wstring& library, std::uint32_t systemCode);

// "Zapisz plik" before any file was loaded.
std::wstring NoFileLoadedMessage();

// The open dialog itself could not be shown (`systemCode` is CommDlgExtendedError()'s code).
std::wstring DialogFailureMessage(std::uint32_t systemCode);

// The open dialog's system library could not be loaded (GetLastError code).
std::wstring DialogUnavailableMessage(const std::wstring& library, std::uint32_t systemCode);

// When a question is asked: at the load (Yes loads the file) or at a save (Yes writes it).
enum class AskedAt { Load, Save };

// The question about a file that the check does not recognise: it does not look like the game's
// file, what each area holds (a known setting by its caption in the window), that saving could
// damage the file; then whether to load it, or at a save whether to save into it.
std::wstring NotTheGameFileQuestion(const std::wstring& file, const FileFindings& findings,
                                    AskedAt asked = AskedAt::Load);

// The save's question about a file that is another one than was loaded, but looks like the
// game's file (a file put in its place, or a disk whose file index is not stable): what each
// area holds, and whether to save into it.
std::wstring ReplacedFileQuestion(const std::wstring& file, const FileFindings& findings);

// The save's question about a file that another program changed since Trovix looked at it (while
// the question before it was open), and that looks like the game's file: what each area holds
// now, and whether to save into it.
std::wstring ChangedFileQuestion(const std::wstring& file, const FileFindings& findings);
// A file a load accepted (the file itself or one of its VirtualStore copies) and what it holds
// that a save of the selection would change.
struct FileDifferences {
    std::wstring Path;
    bool Copy;                          // a VirtualStore copy of the loaded file
    std::vector<AreaDifference> Areas;  // not empty
};

// After a load: what the files hold other than the selection, by the window's captions, and that a
// save writes what is ticked, so the user ticks what is to stay. `files` is not empty.
std::wstring HeldOtherThanTickedMessage(const std::vector<FileDifferences>& files);

// The VirtualStore copies of the loaded file (see core/virtual_store.h): that one exists and the
// game reads it, a save of the copies alone, and a load or save of a copy that failed.

// At load: the copy exists, the game started without administrator rights reads it, and a save
// writes both files.
std::wstring VirtualStoreCopyNotice(const std::wstring& file, const std::wstring& copy);

// At load: the file may not be written, but it has copies, which the game started without
// administrator rights reads and which need no such rights: whether to save the copies alone.
std::wstring CopiesOnlyQuestion(const std::wstring& file, const FileError& denial,
                                const std::vector<std::wstring>& copies, Host host);

// A save of the file failed; the copies were not touched.
std::wstring SaveFailureWithCopiesMessage(const std::wstring& file, const std::vector<std::wstring>& copies,
                                          const StepFailure& failure, const SavePlan& plan, const FileFindings* before,
                                          Host host);

// What became of one VirtualStore copy at a save, or at a load what will: for the messages that
// name each file's outcome. A copy never stops the file or the other copies.
enum class CopyOutcome {
    Saved,           // written
    Declined,        // the user answered No to the question about it
    NotTheGameFile,  // the check does not recognise it, and a copy is written only when it does
    Failed,          // it could not be opened, read or written (Failure)
    Skipped,         // it is no copy Trovix may write (Skip; Error when it could not be opened at all)
};

struct CopyReport {
    std::wstring Path;
    CopyOutcome Outcome;
    std::optional<StepFailure> Failure{};  // Failed
    std::optional<FileFindings> Before{};  // Failed: what its check found, for the areas a write reached
    std::optional<CopySkip> Skip{};        // Skipped
    FileError Error{};                     // Skipped as CannotBeOpened
};

// At load: the copies that saves will not write, each with why and what to do; the file and the
// other copies are loaded.
std::wstring CopiesLeftAtLoadMessage(const std::vector<CopyReport>& copies, Host host);

// The last message of a save that did not write every copy: the file's outcome (saved, or left as
// it is when the copies alone are saved) and each copy's, with what to do.
std::wstring SaveOutcomesMessage(const std::wstring& file, bool fileSaved, const std::vector<CopyReport>& copies,
                                 const SavePlan& plan, Host host);

// That message's icon: the error icon when a copy failed, else the warning.
BoxIcon SaveOutcomesIcon(const std::vector<CopyReport>& copies);

}  // namespace trovix
