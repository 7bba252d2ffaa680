#include "findings_text.h"

#include <algorithm>
#include <system_error>

#include "number_text.h"
#include "system_text.h"

namespace trovix::cli {
namespace {

// The choice's name on the command line ("zoo", "violet").
const char* ChoiceName(const AreaChoice& choice) {
    if (const auto* pack = std::get_if<ItemPack>(&choice)) return Choice(*pack).CliName;
    return Choice(std::get<GaugeColour>(choice)).CliName;
}

}  // namespace

std::string FormatAreas(const FileFindings& findings) {
    std::string text;
    for (const AreaFinding& area : findings.Areas) {
        const std::string label = std::string(area.Place.Name) + ":";
        const std::string offset = std::to_string(area.Place.Offset);
        std::string state;
        switch (area.Content) {
        case AreaContent::EndsBefore:
            state = "too short (the file has " + std::to_string(findings.FileLength) +
                    (findings.FileLength == 1 ? " byte" : " bytes") + " and ends before offset " + offset + ")";
            break;
        case AreaContent::EndsInside:
            state = "too short (offset " + offset + ": only " + std::to_string(area.Bytes.size()) + " of " +
                    std::to_string(area.Place.Length) + " bytes: " + HexBytes(area.Bytes) + ")";
            break;
        case AreaContent::Known:
        case AreaContent::Unknown: {
            std::string name = area.Choice ? ChoiceName(*area.Choice) : "unknown";
            name.resize(std::max<std::size_t>(name.size(), 8), ' ');
            state = name + " (offset " + offset + ": " + HexBytes(area.Bytes) + ")";
            break;
        }
        }
        text += label + std::string(8 - label.size(), ' ') + state + "\n";
    }
    return text;
}

std::string FormatUnrecognised(const FileFindings& findings) {
    std::string text;
    for (const AreaFinding& area : findings.Areas) {
        const std::string line = std::string("  ") + area.Place.Name + ": ";
        const std::string offset = std::to_string(area.Place.Offset);
        switch (area.Content) {
        case AreaContent::Known: break;
        case AreaContent::Unknown:
            text += line + "unknown bytes at offset " + offset + ": " + HexBytes(area.Bytes) + "\n";
            break;
        case AreaContent::EndsBefore:
            text += line + "the file is too short: it has " + std::to_string(findings.FileLength) +
                    (findings.FileLength == 1 ? " byte" : " bytes") + " and ends before offset " + offset + "\n";
            break;
        case AreaContent::EndsInside:
            text += line + "the file is too short: it ends inside this area, at offset " + offset + " only " +
                    std::to_string(area.Bytes.size()) + " of " + std::to_string(area.Place.Length) +
                    " bytes: " + HexBytes(area.Bytes) + "\n";
            break;
        }
    }
    return text;
}

std::string FileKindName(FileKind kind) {
    switch (kind) {
    case FileKind::CharacterDevice: return "a character device";
    case FileKind::BlockDevice: return "a block device";
    case FileKind::Pipe: return "a pipe (FIFO)";
    case FileKind::Socket: return "a socket";
    case FileKind::Unknown: break;
    }
    return "no regular file";
}

std::string DescribeReadFailure(const FileError& failure) {
    switch (failure.Reason) {
    case FailureReason::FileMissing:
    case FailureReason::FolderMissing: return std::make_error_code(std::errc::no_such_file_or_directory).message();
    case FailureReason::NotAFile: return "it is a folder, not a file";
    case FailureReason::SpecialFile: return "it is " + FileKindName(failure.Kind) + ", not a file";
    case FailureReason::InUse:
        return SystemMessage(failure.SystemCode) + " (another program holds the file: the game?)";
    case FailureReason::FileAsFolder:
        return SystemMessage(failure.SystemCode) + " (a part of the path that should be a folder is a file: a '" +
               PathSeparator + "' after the file's name?)";
    default: return SystemMessage(failure.SystemCode);
    }
}

}  // namespace trovix::cli
