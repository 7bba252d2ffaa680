#pragma once
// The report of a run as one JSON document, for scripts (--json). Its form is kept stable; a
// change that would break a reader raises "version". Version 1:
//
//   {"format": "trovix-cli", "version": 1,
//    "command": "show" | "apply", "dry_run": bool, "force": bool, "exit_status": 0 | 1,
//    "choices": {"pack": NAME | null, "ARROW": NAME | null, "METER": NAME | null},   (apply)
//    "files": [FILE, ...]}          the file named, then each VirtualStore copy it has (with
//                                   --copy-only, the copies alone)
//
//   FILE: {"role": "file" | "virtualstore-copy",
//          "path": the path as given (the copy's as worked out),
//          "opened": the full path opened (Windows: the opened file's final path; elsewhere a
//                    relative one taken from the working folder),
//          "length": bytes at the check | null when it could not be read,
//          "recognised": bool | null,
//          "areas": [AREA, ...]     pack, ARROW, METER; empty when it could not be read,
//          "writes": [WRITE, ...]   (apply) the plan's writes, in order,
//          "length_after": bytes | null   (apply) the length it has (would have) after the run,
//          "outcome": "read" | "unreadable" | "would-write" | "would-refuse" | "would-fail" |
//                     "patched" | "refused" | "failed" | "not-attempted" (the copy, when the
//                     file before it failed),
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

#include <string>
#include <vector>

#include "arguments.h"
#include "file_report.h"

namespace trovix::cli {

inline constexpr int JsonReportVersion = 1;

// The document, ending in a newline.
std::string JsonReport(const Command& command, const PatchPlan& plan, const std::vector<FileReport>& files,
                       int exitStatus);

}  // namespace trovix::cli
