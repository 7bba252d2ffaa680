#include "choice_rules.h"

#include <algorithm>

namespace trovix {
namespace {

constexpr std::array<PackOption, 5> Options{{
    {ControlId::Option1, ItemPack::NormalItems,
     L"Wszystkie normalne przedmioty które znajdują się w Tony Hawk's American Wasteland.", false},
    {ControlId::Option2, ItemPack::ModPak1, L"Tors graficiaża, BMX i wiele, wiele innych!", false},
    {ControlId::Option3, ItemPack::ZooPak2, L"Chcesz mieć prawdziwe zoo, co? W pakiecie jest ptak, pies i rekin.", true},
    {ControlId::Option4, ItemPack::HeadPak4, L"Parę szalonych głów!", false},
    {ControlId::Option5, ItemPack::QuarnPak3, L"Takie same przedmioty jak w modzie Quarn, czyli walizka itd.", false},
}};

constexpr std::array<ColourBox, 6> Boxes{{
    {ControlId::Check3, ColourGroup::Arrow, GaugeColour::Normal, {ControlId::Check4, ControlId::Check5}},
    {ControlId::Check4, ColourGroup::Arrow, GaugeColour::Violet, {ControlId::Check3, ControlId::Check5}},
    {ControlId::Check5, ColourGroup::Arrow, GaugeColour::Yellow, {ControlId::Check3, ControlId::Check4}},
    {ControlId::Check2, ColourGroup::Meter, GaugeColour::Normal, {ControlId::Check7, ControlId::Check8}},
    {ControlId::Check7, ColourGroup::Meter, GaugeColour::Violet, {ControlId::Check2, ControlId::Check8}},
    {ControlId::Check8, ColourGroup::Meter, GaugeColour::Yellow, {ControlId::Check2, ControlId::Check7}},
}};

template <typename Row, std::size_t N>
const Row* Find(const std::array<Row, N>& rows, ControlId id, ControlId Row::*key) {
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.*key == id; });
    return row == rows.end() ? nullptr : &*row;
}

}  // namespace

std::span<const PackOption> PackOptions() { return Options; }
std::span<const ColourBox> ColourBoxes() { return Boxes; }

const PackOption* PackOptionFor(ControlId option) { return Find(Options, option, &PackOption::Option); }
const ColourBox* ColourBoxFor(ControlId box) { return Find(Boxes, box, &ColourBox::Box); }

}  // namespace trovix
