#pragma once
// What a dry run tells about one file: each area's bytes now and after apply, with what they
// mean, what apply would do, and on request the plan's writes; and the sentences that say a
// short file grows, shared by the dry run, the refusal, the --force warning and the report.

#include <cstdint>
#include <string>

#include "arguments.h"
#include "file_report.h"

namespace trovix::cli {

// The dry run's lines for one file, e.g. "  pack:   normal (offset 2613932: 0E 9C 8D 86) -> zoo
// (9E F4 8C 62)", then what apply would do.
std::string ChangeReport(const Command& command, const SavePlan& plan, const FileReport& file);

// The selection of a command, e.g. "pack zoo, ARROW violet".
std::string DescribeSelection(const SaveSelection& selection);

// What apply and the dry run say of a file that holds every value already, e.g. "Unchanged
// 'g1.wpc': it already holds pack zoo." (without a newline).
std::string UnchangedSentence(const Command& command, const FileReport& file);

enum class Growth { Would, Will, Did };

// Empty when the plan does not lengthen a file of `length` bytes; else, e.g. for Would: "The file
// has 16 bytes: writing would lengthen it to 2613936 bytes, with zeros up to the areas."
std::string GrowthSentence(std::uint64_t length, const SavePlan& plan, Growth when);

}  // namespace trovix::cli
