#pragma once
// The Polish texts the window must show, written out once for every test that checks them, with
// the Polish letters escaped (so a misread source charset cannot make both sides agree).

#include <string>
#include <string_view>

#include "catalogue.h"

namespace trovix::expected {

inline constexpr std::wstring_view NormalDescription =
    L"Wszystkie normalne przedmioty kt\u00f3re znajduj\u0105 si\u0119 w Tony Hawk's American Wasteland.";
inline constexpr std::wstring_view ModDescription = L"Tors graficia\u017ca, BMX i wiele, wiele innych!";
inline constexpr std::wstring_view ZooDescription =
    L"Chcesz mie\u0107 prawdziwe zoo, co? W pakiecie jest ptak, pies i rekin.";
inline constexpr std::wstring_view QuarnDescription = L"Takie same przedmioty jak w modzie Quarn, czyli walizka itd.";
inline constexpr std::wstring_view HeadDescription = L"Par\u0119 szalonych g\u0142\u00f3w!";

// What the description says while a pack is selected.
constexpr std::wstring_view DescriptionOf(ItemPack pack) {
    switch (pack) {
    case ItemPack::NormalItems: return NormalDescription;
    case ItemPack::ModPak1: return ModDescription;
    case ItemPack::ZooPak2: return ZooDescription;
    case ItemPack::QuarnPak3: return QuarnDescription;
    case ItemPack::HeadPak4: return HeadDescription;
    }
    return {};
}

inline constexpr std::wstring_view OnlineWarning = L"PRZEDMIOTY NIEWIDOCZNE ONLINE";
inline constexpr std::wstring_view Saved = L"Zapisano!";
inline constexpr std::wstring_view About =
    L"Made By Ulbrano For THAW Community.| Stworzone przez Ulbrana dla spo\u0142eczno\u015bci THAW.";

// The load's box for a file another program holds open (the game, say).
inline std::wstring LoadOfFileInUse(const std::wstring& file) {
    return L"Nie mo\u017cna wczyta\u0107 pliku:\n" + file +
           L"\n\nPlik jest u\u017cywany przez inny program, na przyk\u0142ad przez gr\u0119."
           L"\n\nZamknij program, kt\u00f3ry go u\u017cywa (np. gr\u0119), i ponownie kliknij "
           L"\u201EWczytaj plik\u201D.";
}

}  // namespace trovix::expected
