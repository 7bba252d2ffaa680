#include "json_report.h"

#include <algorithm>
#include <span>

#include "areas_left.h"
#include "findings_text.h"
#include "json_writer.h"
#include "number_text.h"
#include "path_text.h"
#include "write_bytes.h"

namespace trovix::cli {
namespace {

void WriteHead(JsonWriter& json, const char* command, int exitStatus) {
    json.BeginObject().Key("format").String("trovix-cli").Key("version").Number(JsonReportVersion).Key("command");
    if (command)
        json.String(command);
    else
        json.Null();
    json.Key("exit_status").Number(static_cast<std::uint64_t>(exitStatus));
}

const char* ContentName(AreaContent content) {
    switch (content) {
    case AreaContent::Known: return "known";
    case AreaContent::Unknown: return "unknown";
    case AreaContent::EndsBefore: return "ends-before";
    case AreaContent::EndsInside: return "ends-inside";
    }
    return "unknown";
}

const char* OutcomeName(FileOutcome outcome) {
    switch (outcome) {
    case FileOutcome::Read: return "read";
    case FileOutcome::Unreadable: return "unreadable";
    case FileOutcome::WouldWrite: return "would-write";
    case FileOutcome::WouldRefuse: return "would-refuse";
    case FileOutcome::WouldFail: return "would-fail";
    case FileOutcome::Patched: return "patched";
    case FileOutcome::Unchanged: return "unchanged";
    case FileOutcome::Refused: return "refused";
    case FileOutcome::Failed: return "failed";
    case FileOutcome::NotAttempted: return "not-attempted";
    case FileOutcome::Skipped: return "skipped";
    }
    return "failed";
}

const char* SkipName(CopySkip skip) {
    switch (skip) {
    case CopySkip::LeadsOutsideTheStore: return "leads-outside-the-store";
    case CopySkip::HardLinked: return "hard-linked";
    case CopySkip::SameFile: return "same-file";
    case CopySkip::CannotBeOpened: return "cannot-be-opened";
    }
    return "cannot-be-opened";
}

const char* StepName(StepStage step) {
    switch (step) {
    case StepStage::Validate: return "validate";
    case StepStage::Open:
    case StepStage::Probe: return "open";  // the probe that the file could be opened for writing
    case StepStage::Read: return "read";
    case StepStage::Write: return "write";
    case StepStage::Flush: return "flush";
    case StepStage::Close: return "close";
    }
    return "open";
}

const char* ReasonName(FailureReason reason) {
    switch (reason) {
    case FailureReason::EmptyPath: return "empty-path";
    case FailureReason::FolderMissing: return "folder-missing";
    case FailureReason::FileMissing: return "file-missing";
    case FailureReason::NotAFile: return "not-a-file";
    case FailureReason::SpecialFile: return "special-file";
    case FailureReason::FileAsFolder: return "file-as-folder";
    case FailureReason::ReadOnly: return "read-only";
    case FailureReason::ReadOnlyMedium: return "read-only-medium";
    case FailureReason::Locked: return "locked";
    case FailureReason::AccessDenied: return "access-denied";
    case FailureReason::InUse: return "in-use";
    case FailureReason::DiskFull: return "disk-full";
    case FailureReason::Other: return "other";
    }
    return "other";
}

// How many bytes of write `index` the system took: all of those before a failed write, what
// landed of the failed one, none after it; none when the save never reached its writes.
std::uint32_t BytesWritten(const FileReport& file, std::size_t index) {
    if (file.Outcome == FileOutcome::Patched) return WriteWidth;
    if (file.Outcome != FileOutcome::Failed || !file.Failure) return 0;
    const StepFailure& failure = *file.Failure;
    switch (failure.Step) {
    case StepStage::Write:
        return index < failure.WriteIndex ? WriteWidth : index == failure.WriteIndex ? failure.PartWritten : 0;
    case StepStage::Flush:
    case StepStage::Close: return WriteWidth;
    default: return 0;
    }
}

std::optional<std::uint64_t> LengthAfterRun(const FileReport& file, const SavePlan& plan) {
    if (!file.Findings) return std::nullopt;
    const std::uint64_t length = file.Findings->FileLength;
    switch (file.Outcome) {
    case FileOutcome::Patched:
    case FileOutcome::WouldWrite: return LengthAfter(length, plan);
    case FileOutcome::Failed:
        if (file.Failure && !file.Failure->LengthRestored) return std::nullopt;
        return length;
    default: return length;
    }
}

void WriteArea(JsonWriter& json, const AreaFinding& area, const std::vector<std::uint8_t>* after) {
    json.BeginObject()
        .Key("name")
        .String(area.Place.Name)
        .Key("offset")
        .Number(area.Place.Offset)
        .Key("length")
        .Number(area.Place.Length)
        .Key("content")
        .String(ContentName(area.Content))
        .Key("bytes")
        .String(HexBytes(area.Bytes, HexBytesForm::Packed))
        .Key("meaning")
        .String(SettingName(area));
    if (after) {
        const AreaFinding next = RecogniseArea(area.Place, *after);
        json.Key("new_bytes")
            .String(HexBytes(*after, HexBytesForm::Packed))
            .Key("new_meaning")
            .String(SettingName(next))
            .Key("changes")
            .Bool(*after != area.Bytes);
    }
    json.EndObject();
}

void WriteFile(JsonWriter& json, const Command& command, const SavePlan& plan, const FileReport& file) {
    const bool apply = command.Kind == CommandKind::Apply;
    json.BeginObject()
        .Key("role")
        .String(file.IsCopy ? "virtualstore-copy" : "file")
        .Key("given")
        .Number(file.Given)
        .Key("path")
        .String(file.Path)
        .Key("opened")
        .String(file.Opened.empty() ? FullPathText(file.Native) : TextOfPath(file.Opened));
    json.Key("length");
    if (file.Findings)
        json.Number(file.Findings->FileLength).Key("recognised").Bool(file.Findings->Recognised());
    else
        json.Null().Key("recognised").Null();
    json.Key("areas").BeginArray();
    if (file.Findings) {
        const AreaBytes after = AreasAfterPlan(*file.Findings, plan);
        for (std::size_t i = 0; i < FileAreas.size(); ++i)
            WriteArea(json, file.Findings->Areas[i], apply ? &after[i] : nullptr);
    }
    json.EndArray();
    if (apply) {
        json.Key("writes").BeginArray();
        for (std::size_t i = 0; i < plan.size(); ++i) {
            const auto bytes = BytesOfWrite(plan[i]);
            json.BeginObject()
                .Key("area")
                .String(AreaNameOf(plan[i]))
                .Key("offset")
                .Number(plan[i].Offset)
                .Key("bytes")
                .String(HexBytes(bytes, HexBytesForm::Packed))
                .Key("written")
                .Number(BytesWritten(file, i))
                .EndObject();
        }
        json.EndArray();
        json.Key("length_after");
        if (const auto length = LengthAfterRun(file, plan))
            json.Number(*length);
        else
            json.Null();
    }
    json.Key("outcome").String(OutcomeName(file.Outcome));
    json.Key("skip");
    if (file.Skip)
        json.String(SkipName(*file.Skip));
    else
        json.Null();
    json.Key("error");
    if (file.Failure) {
        json.BeginObject()
            .Key("step")
            .String(StepName(file.Failure->Step))
            .Key("reason")
            .String(ReasonName(file.Failure->Error.Reason))
            .Key("system_code")
            .Number(file.Failure->Error.SystemCode)
            .Key("message")
            .String(file.FailureText)
            .EndObject();
    } else {
        json.Null();
    }
    json.EndObject();
}

template <typename Setting>
void WriteSetting(JsonWriter& json, const char* area, const std::optional<Setting>& setting) {
    json.Key(area);
    if (setting)
        json.String(CatalogueRow(*setting).CliName);
    else
        json.Null();
}

}  // namespace

std::string JsonReport(const Command& command, const SavePlan& plan, const std::vector<FileReport>& files,
                       int exitStatus) {
    JsonWriter json;
    WriteHead(json, command.Kind == CommandKind::Apply ? "apply" : "show", exitStatus);
    json.Key("dry_run").Bool(command.DryRun).Key("force").Bool(command.Force).Key("error").Null();
    if (command.Kind == CommandKind::Apply) {
        json.Key("choices").BeginObject();
        WriteSetting(json, PlaceOf(FileArea::Pack).Name, command.Selection.Pack);
        WriteSetting(json, PlaceOf(FileArea::Arrow).Name, command.Selection.ArrowColour);
        WriteSetting(json, PlaceOf(FileArea::Meter).Name, command.Selection.MeterColour);
        json.EndObject();
    }
    json.Key("files").BeginArray();
    for (const FileReport& file : files) WriteFile(json, command, plan, file);
    json.EndArray().EndObject();
    return json.Text() + "\n";
}

std::string JsonUsageReport(const UsageError& usage, int exitStatus) {
    JsonWriter json;
    WriteHead(json, usage.CommandName.empty() ? nullptr : usage.CommandName.c_str(), exitStatus);
    json.Key("error").BeginObject().Key("reason").String("usage").Key("message").String(usage.Message).EndObject();
    json.Key("files").BeginArray().EndArray().EndObject();
    return json.Text() + "\n";
}

}  // namespace trovix::cli
