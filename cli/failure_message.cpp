#include "failure_message.h"

#include "areas_left.h"
#include "counted.h"
#include "display_text.h"
#include "file_error_text.h"
#include "number_text.h"
#include "utf8_system_error_text.h"

namespace trovix::cli {
namespace {

std::string Reason(const StepFailure& failure) {
    return failure.Error.SystemCode != 0 ? ": " + Utf8SystemErrorText(failure.Error.SystemCode) : std::string();
}

// What a failed save left in each area the plan touches, in plan order, as "pack written,
// ARROW partly written, METER untouched" (see AreasLeftByFailure).
std::string AreasLeft(const StepFailure& failure, const SavePlan& plan, const FileFindings* before) {
    std::string text;
    for (const AreaLeftByFailure& area : AreasLeftByFailure(failure, plan, before)) {
        text += text.empty() ? "" : ", ";
        text += area.Place.Name;
        switch (area.State) {
        case AreaLeft::Untouched: text += " untouched"; break;
        case AreaLeft::Written: text += " written"; break;
        case AreaLeft::PartlyWritten: text += " partly written"; break;
        }
    }
    return text;
}

std::string LengthLeft(const StepFailure& failure) {
    return failure.LengthRestored ? "the file keeps its original length"
                                  : "the file could not be cut back to its original length of " +
                                        Counted(failure.OriginalLength, "byte", "bytes");
}

// What a save that failed after reaching its writes left: "2 of 7 writes made; the file keeps its
// original length. Areas: pack written, ARROW partly written, METER untouched". The writes made
// are those before the one that failed (every one, after a failed flush or close); the areas say
// what of the failed one landed.
std::string WhatWasLeft(const StepFailure& failure, const SavePlan& plan, const FileFindings* before) {
    const std::size_t made = failure.Step == StepStage::Write ? failure.WriteIndex : plan.size();
    return DecimalText(made) + " of " + Counted(plan.size(), "write", "writes") + " made; " + LengthLeft(failure) +
           ". Areas: " + AreasLeft(failure, plan, before);
}

}  // namespace

std::string DescribeFailure(const std::string& file, const StepFailure& failure, const SavePlan& plan,
                            const FileFindings* before) {
    const std::string quoted = Quoted(file);
    std::string message;
    switch (failure.Step) {
    case StepStage::Validate: message = "no file given. Nothing was written."; break;
    case StepStage::Open:
        if (failure.Error.Reason == FailureReason::FileMissing)
            return "cannot patch " + quoted + ": no such file. apply changes an existing file and never creates one.";
        if (failure.Error.Reason == FailureReason::SpecialFile || failure.Error.Reason == FailureReason::NotAFile)
            message = "cannot patch " + quoted + ": " + FileErrorFact(failure.Error) + ". Nothing was written.";
        else
            message = "cannot open " + quoted + " for writing" + Reason(failure) + ". Nothing was written.";
        break;
    case StepStage::Probe:
        message = "cannot open " + quoted + " for writing" + Reason(failure) + ". Nothing was written.";
        break;
    case StepStage::Read:
        message = "cannot read " + quoted + " to check it" + Reason(failure) + ". Nothing was written.";
        break;
    case StepStage::Write:
        message = "cannot write to " + quoted + " at offset " + DecimalText(plan.at(failure.WriteIndex).Offset) +
                  " (write " + DecimalText(failure.WriteIndex + 1) + " of " + DecimalText(plan.size()) + ")" +
                  Reason(failure) + ". " + WhatWasLeft(failure, plan, before) + ".";
        break;
    case StepStage::Flush:
        message = "writing " + quoted + " back to the disk failed" + Reason(failure) + ". " +
                  WhatWasLeft(failure, plan, before) + " (what is written may not have reached the disk).";
        break;
    case StepStage::Close:
        message = "closing " + quoted + " failed" + Reason(failure) + ". " + WhatWasLeft(failure, plan, before) +
                  " (what is written may not have reached the disk).";
        break;
    }
    const std::string advice = FileErrorAdvice(file, failure.Error, FileUse::Writing);
    if (!advice.empty()) message += " " + advice;
    return message;
}

}  // namespace trovix::cli
