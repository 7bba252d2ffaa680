/*
 * Lists the values of the catalogue as a table or as JSON. Rows gathers them once per call, packs
 * first, then the colours for the arrow and again for the meter, and both ChoicesTable and
 * ChoicesJson print that list, so they agree in content and order. Captions are converted to UTF-8
 * while the rows are built.
 */
#include "choices_report.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "exit_status.h"
#include "file_recogniser.h"
#include "json_report.h"
#include "json_writer.h"
#include "number_text.h"

namespace trovix::cli {
namespace {

struct ChoiceRow {
    // Area and Name only point at the catalogue's text, which must outlive the row; the caption is
    // owned because it is converted.
    const char* Area;
    const char* Name;
    std::string Caption;  // UTF-8
    std::vector<std::uint8_t> Bytes;
};

// The catalogue's captions are wide text: UTF-16 on Windows, UTF-32 elsewhere.
std::string Utf8Caption(std::wstring_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        auto code = static_cast<std::uint32_t>(caption[i]);
        // Joins a UTF-16 surrogate pair and steps over its second half: D83D DE00 gives 10000 +
        // F400 + 200 = 1F600 in hex. A UTF-32 unit above FFFF is already whole and skips this.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < caption.size()) {
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<std::uint32_t>(caption[++i]) - 0xDC00);
        }
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            // The lead byte takes the high bits and each following byte six more: U+0142 becomes
            // C5 82.
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

std::vector<ChoiceRow> Rows() {
    std::vector<ChoiceRow> rows;
    const AreaPlace& pack = PlaceOf(FileArea::Pack);
    for (const PackChoice& choice : PackChoices)
        rows.push_back({pack.Name, choice.CliName, Utf8Caption(choice.Caption), SettingBytes(pack.Area, choice.Pack)});
    // Each colour gets a row per gauge, since its caption and bytes are looked up by gauge as well
    // as by colour.
    for (const FileArea gauge : {FileArea::Arrow, FileArea::Meter})
        for (const ColourChoice& choice : ColourChoices)
            rows.push_back({PlaceOf(gauge).Name, choice.CliName, Utf8Caption(Values(gauge, choice.Colour).Caption),
                            SettingBytes(gauge, choice.Colour)});
    return rows;
}

// Counts bytes, so it lines up ASCII text only. Text as wide as the column or wider comes back
// unchanged, with no space after it.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

std::string ChoicesTable() {
    // The caption comes last: its width in columns is not its length in bytes.
    std::string text = "area   name    bytes                    caption in the window\n";
    for (const ChoiceRow& row : Rows()) {
        std::string bytes;
        for (const std::uint8_t byte : row.Bytes) {
            if (!bytes.empty()) bytes += ' ';
            bytes += HexText(byte, 2);
        }
        // The widths 7, 8 and 25 match the column starts in the heading above; change them
        // together.
        text += Padded(row.Area, 7) + Padded(row.Name, 8) + Padded(bytes, 25) + row.Caption + "\n";
    }
    return text;
}

std::string ChoicesJson() {
    JsonWriter json;
    json.BeginObject()
        .Key("format")
        .String("trovix-cli")
        .Key("version")
        .Number(JsonReportVersion)
        .Key("command")
        .String("choices")
        .Key("exit_status")
        .Number(ExitSuccess)
        .Key("choices")
        .BeginArray();
    // The bytes go out in the Packed form of HexBytes, while the table puts a space between them.
    for (const ChoiceRow& row : Rows())
        json.BeginObject()
            .Key("area")
            .String(row.Area)
            .Key("name")
            .String(row.Name)
            .Key("caption")
            .String(row.Caption)
            .Key("bytes")
            .String(HexBytes(row.Bytes, HexBytesForm::Packed))
            .EndObject();
    json.EndArray().EndObject();
    return json.Text() + "\n";
}

}  // namespace trovix::cli
