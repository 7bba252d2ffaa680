#pragma once
// trovix-cli's exit statuses, and how a run's status follows from what became of each file.

#include "file_report.h"

namespace trovix::cli {

inline constexpr int ExitSuccess = 0;  // unchanged files included
inline constexpr int ExitFailure = 1;  // any failure that none of the others names
inline constexpr int ExitUsage = 2;
inline constexpr int ExitRefused = 3;  // the check refused a file: not the game's, or too short, without --force
inline constexpr int ExitInUse = 4;    // another program holds a file: trying again later may work

// The status one file gives the run (a dry run's as apply's would be).
inline int ExitStatusOf(const FileReport& file) {
    switch (file.Outcome) {
    case FileOutcome::Read:
    case FileOutcome::WouldWrite:
    case FileOutcome::Patched:
    case FileOutcome::Unchanged:
    case FileOutcome::NotAttempted: return ExitSuccess;  // the failure before it gives the status
    case FileOutcome::Skipped:
        // No copy, whatever lies there (a link out of the store, another name of a file): only
        // a path that could not even be opened to tell is a failure.
        if (!file.Failure) return ExitSuccess;
        break;
    case FileOutcome::Refused:
    case FileOutcome::WouldRefuse: return ExitRefused;
    case FileOutcome::Unreadable:
    case FileOutcome::WouldFail:
    case FileOutcome::Failed: break;
    }
    return file.Failure && file.Failure->Error.Reason == FailureReason::InUse ? ExitInUse : ExitFailure;
}

// Of two statuses, the one a run of several files exits with: the first of 1, 4 and 3 that any
// file has, else 0.
inline int WorseStatus(int a, int b) {
    for (const int status : {ExitFailure, ExitUsage, ExitInUse, ExitRefused})
        if (a == status || b == status) return status;
    return ExitSuccess;
}

}  // namespace trovix::cli
