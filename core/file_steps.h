#pragma once
// The steps core takes with the user's file. Each opens the file once and closes it before it
// returns, so nothing is held while a front end asks a person or writes its output:
// - a look: the three areas read and recognised, the file's identity and final path learnt;
// - a save of what a look saw: written only while the file still holds what the look found;
// - a save by rule, for a caller that waits for nobody: the check and the writes through one
//   open, the file held against other saves from the open on.
// The front ends call them in order and decide between them; all three answer in one result.

#include <optional>
#include <utility>

#include "file_recogniser.h"
#include "native_path.h"
#include "save_plan.h"
#include "step_failure.h"
#include "store_copy.h"

namespace trovix {

// The file a step opens.
struct FileTarget {
    // Implicit: the chosen file is a path alone.
    FileTarget(NativePath path, std::optional<StoreFolder> copyIn = std::nullopt)
        : Path(std::move(path)), CopyIn(std::move(copyIn)) {}

    NativePath Path;  // as the user or the VirtualStore lookup gave it
    // Set for a VirtualStore copy: the store it must be a file of. Each step makes sure of that at its
    // own open (Skipped when not, see store_copy.h), and writes a copy only while the check
    // recognises it: no rule forces a copy.
    std::optional<StoreFolder> CopyIn;

    bool operator==(const FileTarget&) const = default;
};

enum class StepOutcome {
    Done,       // looked at; or saved; or, for a save told to write nothing, it could be saved now
    Changed,    // SaveSeenFile: the file is not what the caller saw (Findings: what it holds now); nothing written
    Refused,    // SaveByRule: the check does not recognise the file and nothing forces it; nothing written
    Unchanged,  // SaveByRule: every area the plan writes holds its new value already; nothing written
    Skipped,    // a copy the open found to be no file of its store (see Skip); nothing read, nothing written
    Failed,     // see Failure
};

struct StepResult {
    StepOutcome Outcome = StepOutcome::Done;
    // Set exactly when Failed: the stage (Validate, Open, Read, Probe, then the writes' Write,
    // Flush, Close) and why.
    std::optional<StepFailure> Failure;
    // What the areas hold, and the file's identity; set once they were read (by a failed save's
    // fallback look too, see SaveByRule).
    std::optional<FileFindings> Findings;
    // The file as the system names the open it reached (Windows: its final path, without
    // "\\?\"); empty when the file was not opened, and on other systems.
    NativePath FinalPath;
    std::optional<CopySkip> Skip;  // set exactly when Skipped

    // Nothing is left to do: the look, the save or the probe was made, or nothing needed writing.
    bool Succeeded() const { return Outcome == StepOutcome::Done || Outcome == StepOutcome::Unchanged; }
    // The open for writing was denied because this user may not write the file (access denied
    // or read-only).
    bool WritingDenied() const;
};

// What a look asks besides the areas.
enum class LookProbe {
    None,      // the areas alone
    Writable,  // and then whether the file could be opened for a save now (Failed at Probe if not)
};

// Opens the existing file for reading, shared for reading and writing (others, the game
// included, go on meanwhile), reads and recognises its three areas, and closes it.
StepResult LookAtFile(const FileTarget& target, LookProbe probe = LookProbe::None);

// The save of what a look saw: opens the file for writing and holds it, reads its three areas
// and identity again and, when either differs from `seen`, writes nothing (Changed, with what
// the file holds now); otherwise makes the plan's writes and closes the file. A copy the check
// does not recognise now is Refused, whatever was seen.
StepResult SaveSeenFile(const FileTarget& target, const FileFindings& seen, const SavePlan& plan);

struct SaveRule {
    bool Force = false;         // write a file the check does not recognise
    bool WriteNothing = false;  // a dry run: look, and probe that the save could open the file now
};

// The check and the writes through one open: Refused when the check does not recognise the file
// and the rule does not force it (a copy is never forced); Unchanged when the plan would change nothing; otherwise the
// writes (or, with WriteNothing, the probe that the file could be opened for them now). When
// the open for writing is denied or the file is in use, a look says whether the save would
// change anything: Unchanged if not, else the open's failure (with the look's findings).
StepResult SaveByRule(const FileTarget& target, SaveRule rule, const SavePlan& plan);

// Every area the plan writes already holds what the plan puts there, and the file would not
// grow: a save would change nothing.
bool PlanChangesNothing(const FileFindings& findings, const SavePlan& plan);

}  // namespace trovix
