#pragma once
// The main window's controls by what they are for: the WM_COMMAND identifiers of the windowed
// ones, and the keys of every row of the control table.

namespace trovix {

enum class ControlId : int {
    None = 0,

    LoadButton = 1001,
    SaveButton = 1002,
    AboutButton = 1003,

    PackNormal = 1011,
    PackMod = 1012,
    PackZoo = 1013,
    PackQuarn = 1014,
    PackHead = 1015,

    ArrowNormal = 1021,
    ArrowViolet = 1022,
    ArrowYellow = 1023,
    MeterNormal = 1031,
    MeterViolet = 1032,
    MeterYellow = 1033,

    FileFrame = 1100,  // holds LoadButton and SaveButton

    PackOptionsHeading = 1201,  // "Misc Items", over the pack options
    Credits = 1202,
    DescriptionHeading = 1203,  // "Przedmioty :", over the description
    PackDescription = 1204,     // what the selected pack holds
    OnlineWarning = 1205,       // over the description while the zoo pack is selected
    ArrowHeading = 1206,
    MeterHeading = 1207,
    HelperHeading = 1208,
    HelperText = 1209,  // where the game's file is

    // The vertical lines that close each of the first four columns on the right.
    PacksDivider = 1301,
    DescriptionDivider = 1302,
    ArrowDivider = 1303,
    MeterDivider = 1304,
};

}  // namespace trovix
