#pragma once
// Everything Trovix knows about qb_e.pab.wpc: the three areas it writes, and every choice it
// offers for them with the values it writes there, its Polish caption in the window and its name
// on the command line. The plan, the window, the command line and the check of a file all read
// these tables, so adding a pack or a colour is one row here.

#include <array>
#include <cstdint>
#include <stdexcept>

namespace trovix {

// The three areas of the file. Nothing outside them is read or written. ARROW and METER are the
// two parts of the game's HUD whose colour can be chosen.
enum class FileArea { Pack, Arrow, Meter };

// Where an area lies, by the 0-based offset of its first byte.
struct AreaPlace {
    FileArea Area;
    const char* Name;  // as the command line shows it
    std::uint32_t Offset;
    std::uint32_t Length;

    bool operator==(const AreaPlace&) const = default;
};

// In the order a save writes them.
inline constexpr std::array<AreaPlace, 3> FileAreas{{
    {.Area = FileArea::Pack, .Name = "pack", .Offset = 2613932, .Length = 4},
    {.Area = FileArea::Arrow, .Name = "ARROW", .Offset = 1397588, .Length = 8},
    {.Area = FileArea::Meter, .Name = "METER", .Offset = 1397540, .Length = 8},
}};

enum class ItemPack { NormalItems, ModPak1, ZooPak2, QuarnPak3, HeadPak4 };

struct PackChoice {
    ItemPack Pack;
    std::uint32_t Identifier;  // the pack area's four bytes, least significant first
    const char* CliName;
    const wchar_t* Caption;      // of its option in the window
    const wchar_t* Description;  // shown while its option is selected
    bool HiddenOnline;           // its items are not seen online, and the window says so
};

inline constexpr std::array<PackChoice, 5> PackChoices{{
    {.Pack = ItemPack::NormalItems,
     .Identifier = 0x868D9C0E,
     .CliName = "normal",
     .Caption = L"Normalne Przedmioty",
     .Description = L"Wszystkie normalne przedmioty które znajdują się w Tony Hawk's American Wasteland.",
     .HiddenOnline = false},
    {.Pack = ItemPack::ModPak1,
     .Identifier = 0x3CC913BC,
     .CliName = "mod",
     .Caption = L"Mod Pak numer 1",
     .Description = L"Tors graficiaża, BMX i wiele, wiele innych!",
     .HiddenOnline = false},
    {.Pack = ItemPack::ZooPak2,
     .Identifier = 0x628CF49E,
     .CliName = "zoo",
     .Caption = L"Zoo Pak numer 2",
     .Description = L"Chcesz mieć prawdziwe zoo, co? W pakiecie jest ptak, pies i rekin.",
     .HiddenOnline = true},
    {.Pack = ItemPack::QuarnPak3,
     .Identifier = 0xE5DC27BA,
     .CliName = "quarn",
     .Caption = L"Quarn Pak numer 3",
     .Description = L"Takie same przedmioty jak w modzie Quarn, czyli walizka itd.",
     .HiddenOnline = false},
    {.Pack = ItemPack::HeadPak4,
     .Identifier = 0xF56A8CFB,
     .CliName = "head",
     .Caption = L"Head Pak numer 4",
     .Description = L"Parę szalonych głów!",
     .HiddenOnline = false},
}};

enum class GaugeColour { Normal, Violet, Yellow };

// A colour as the ARROW or METER area holds it: X, Y, 0, 0, GaugeAreaMarker, 0, 0, 0.
struct GaugeValues {
    std::uint8_t X;
    std::uint8_t Y;
    const wchar_t* Caption;  // of its box in the window (ARROW takes the feminine form, METER the masculine)
};

inline constexpr std::uint8_t GaugeAreaMarker = 0x80;

struct ColourChoice {
    GaugeColour Colour;
    const char* CliName;
    GaugeValues Arrow;
    GaugeValues Meter;
};

// Only Normal differs between ARROW and METER.
inline constexpr std::array<ColourChoice, 3> ColourChoices{{
    {.Colour = GaugeColour::Normal,
     .CliName = "normal",
     .Arrow = {.X = 60, .Y = 0, .Caption = L"Normalna"},
     .Meter = {.X = 8, .Y = 0, .Caption = L"Normalny"}},
    {.Colour = GaugeColour::Violet,
     .CliName = "violet",
     .Arrow = {.X = 255, .Y = 255, .Caption = L"Fiolet"},
     .Meter = {.X = 255, .Y = 255, .Caption = L"Fiolet"}},
    {.Colour = GaugeColour::Yellow,
     .CliName = "yellow",
     .Arrow = {.X = 23, .Y = 107, .Caption = L"Żółta"},
     .Meter = {.X = 23, .Y = 107, .Caption = L"Żółty"}},
}};

// The catalogue's row for a pack or a colour.
constexpr const PackChoice& CatalogueRow(ItemPack pack) {
    for (const PackChoice& row : PackChoices)
        if (row.Pack == pack) return row;
    throw std::invalid_argument("no such pack");
}

constexpr const ColourChoice& CatalogueRow(GaugeColour colour) {
    for (const ColourChoice& row : ColourChoices)
        if (row.Colour == colour) return row;
    throw std::invalid_argument("no such colour");
}

constexpr const AreaPlace& PlaceOf(FileArea area) {
    for (const AreaPlace& place : FileAreas)
        if (place.Area == area) return place;
    throw std::invalid_argument("no such area");
}

// A colour's values in the ARROW or the METER area.
constexpr const GaugeValues& Values(FileArea gauge, GaugeColour colour) {
    if (gauge == FileArea::Pack) throw std::invalid_argument("the pack area holds no colour");
    return gauge == FileArea::Arrow ? CatalogueRow(colour).Arrow : CatalogueRow(colour).Meter;
}

}  // namespace trovix
