#pragma once
// One visit of the user's file: one open, the three areas read and recognised through it, the
// caller's decision over what they hold, and then, through that same open, a look only, a check
// that the file could be saved now, or the save itself. The show, the dry run, the apply, the
// window's load and its save are each a visit; the path is opened once (see ApplyPatchPlan for
// the one reopening after a failed close).

#include <functional>
#include <optional>

#include "file_recogniser.h"
#include "native_path.h"
#include "patch_writer.h"

namespace trovix {

// What the visit does once the areas are read and the decision says yes.
enum class VisitKind {
    Look,           // nothing more: others may go on reading and writing the file meanwhile
    CheckWritable,  // whether the file could be opened for a save now (the load's check)
    Save,           // the plan's writes, the file held against other saves from the open on
};

// Whether to go on with a file, from what its areas hold; called while the file is open (and,
// for a save, held). An empty decision goes on whatever they hold.
using VisitDecision = std::function<bool(const FileFindings&)>;

struct FileVisit {
    VisitKind Kind = VisitKind::Look;
    PatchPlan Plan;  // Save only
    VisitDecision Decide;
};

enum class VisitOutcome {
    Done,      // the look, the check or the save was made
    Declined,  // the decision said no: nothing more was done, nothing was written
    Failed,    // see Failure
};

struct VisitResult {
    VisitOutcome Outcome = VisitOutcome::Done;
    // Set exactly when Failed: the step (Path, Open, Read, Writable, then the save's Write,
    // Flush, Close) and why.
    std::optional<PatchFailure> Failure;
    std::optional<FileFindings> Findings;  // what the areas hold; set once they were read
    // The file as the system names the open it reached (Windows: its final path, without
    // "\\?\"); empty when the file was not opened, and on other systems.
    NativePath FinalPath;

    bool Succeeded() const { return Outcome == VisitOutcome::Done; }
    // The open was refused because this user may not write the file (access denied or read-only).
    bool RefusedForWriting() const;
};

// Opens the existing file (never creates one; for looking, or for a save), reads and recognises
// its three areas, asks `visit.Decide`, and does what `visit.Kind` says through the same open.
VisitResult VisitFile(const NativePath& path, const FileVisit& visit);

}  // namespace trovix
