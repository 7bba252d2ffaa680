#pragma once
// The report of a run as one JSON document, for scripts (--json), in plain ASCII: every
// character above U+007F is written as \uXXXX, so a Windows console's code page conversion of a
// pipe passes it intact. Its form is kept stable; a change that would break a reader raises
// "version". Version 2:
//
//   {"format": "trovix-cli", "version": 2,
//    "command": "show" | "apply" | "choices" | null (a usage error that named none),
//    "dry_run": bool, "force": bool,                                      (show, apply)
//    "exit_status": 0 | 1 | 2 | 3 | 4   as the process exits (see --help),
//    "error": null | {"reason": "usage", "message": TEXT}   a usage error, then "files" is empty,
//    "choices": {"pack": NAME | null, "ARROW": NAME | null, "METER": NAME | null},   (apply)
//    "files": [FILE, ...]}          each FILE operand in order, each followed by the VirtualStore
//                                   copies it has (with --copy-only, the copies alone)
//   (choices: "choices": [{"area": "pack" | "ARROW" | "METER", "name": NAME, "caption": TEXT,
//                          "bytes": HEX}, ...] instead of "files")
//
//   FILE: {"role": "file" | "virtualstore-copy",
//          "given": N   the index (from 0) of the FILE operand it is, or is a copy of,
//          "path": the path as given (the copy's as worked out),
//          "opened": the full path opened (Windows: the opened file's final path; elsewhere a
//                    relative one taken from the working folder),
//          "length": bytes at the check | null when it could not be read,
//          "recognised": bool | null,
//          "areas": [AREA, ...]     pack, ARROW, METER; empty when it could not be read,
//          "writes": [WRITE, ...]   (apply) the plan's writes, in order,
//          "length_after": bytes | null   (apply) the length it has (would have) after the run,
//          "outcome": "read" | "unreadable" | "would-write" | "would-refuse" | "would-fail" |
//                     "patched" | "unchanged" (it holds every value already: nothing written,
//                     nor by a dry run's apply) | "refused" | "failed" | "not-attempted" (the
//                     copy, when the file before it failed) | "skipped" (a path in a
//                     VirtualStore that is no copy to write: see "skip"; never read or written),
//          "skip": null | "leads-outside-the-store" | "hard-linked" | "same-file" |
//                  "cannot-be-opened" (with "error"),
//          "error": null | {"step": "validate" | "open" | "read" | "write" | "flush" | "close",
//                           "reason": REASON, "system_code": N, "message": TEXT}}
//   AREA: {"name": "pack" | "ARROW" | "METER", "offset": N (0-based), "length": N,
//          "content": "known" | "unknown" | "ends-before" | "ends-inside",
//          "bytes": HEX what the file holds there, "meaning": NAME | "unknown",
//          "new_bytes": HEX, "new_meaning": NAME | "unknown", "changes": bool}   (new_*: apply,
//          what a complete save leaves there)
//   WRITE: {"area": NAME, "offset": N (0-based), "bytes": HEX, "written": 0 to 4 (bytes of it the
//           system took; 0 in a dry run)}
//   HEX: lower-case hexadecimal, two digits a byte, no spaces ("" for none).
//   REASON: "empty-path", "folder-missing", "file-missing", "not-a-file", "special-file",
//           "file-as-folder", "read-only", "read-only-medium", "locked", "access-denied",
//           "in-use", "disk-full", "other".
// From version 1: plain ASCII; exit statuses 3 and 4; several FILEs and "given"; the outcome
// "unchanged"; the top-level "error" and a document for a usage error; "choices"; the outcome
// "skipped" and "skip".

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "arguments.h"
#include "file_report.h"

namespace trovix::cli {

inline constexpr int JsonReportVersion = 2;

// The document, ending in a newline.
std::string JsonReport(const Command& command, const SavePlan& plan, const std::vector<FileReport>& files,
                       int exitStatus);

// The document for a command line that could not be parsed.
std::string JsonUsageReport(const UsageError& usage, int exitStatus);

}  // namespace trovix::cli
