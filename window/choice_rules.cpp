#include "choice_rules.h"

#include <algorithm>

namespace trovix {
namespace {

constexpr std::array<PackOption, 5> Options{{
    {ControlId::PackNormal, ItemPack::NormalItems,
     L"Wszystkie normalne przedmioty które znajdują się w Tony Hawk's American Wasteland.", false},
    {ControlId::PackMod, ItemPack::ModPak1, L"Tors graficiaża, BMX i wiele, wiele innych!", false},
    {ControlId::PackZoo, ItemPack::ZooPak2, L"Chcesz mieć prawdziwe zoo, co? W pakiecie jest ptak, pies i rekin.", true},
    {ControlId::PackHead, ItemPack::HeadPak4, L"Parę szalonych głów!", false},
    {ControlId::PackQuarn, ItemPack::QuarnPak3, L"Takie same przedmioty jak w modzie Quarn, czyli walizka itd.", false},
}};

constexpr std::array<ColourBox, 6> Boxes{{
    {ControlId::ArrowNormal, ColourGroup::Arrow, GaugeColour::Normal, {ControlId::ArrowViolet, ControlId::ArrowYellow}},
    {ControlId::ArrowViolet, ColourGroup::Arrow, GaugeColour::Violet, {ControlId::ArrowNormal, ControlId::ArrowYellow}},
    {ControlId::ArrowYellow, ColourGroup::Arrow, GaugeColour::Yellow, {ControlId::ArrowNormal, ControlId::ArrowViolet}},
    {ControlId::MeterNormal, ColourGroup::Meter, GaugeColour::Normal, {ControlId::MeterViolet, ControlId::MeterYellow}},
    {ControlId::MeterViolet, ColourGroup::Meter, GaugeColour::Violet, {ControlId::MeterNormal, ControlId::MeterYellow}},
    {ControlId::MeterYellow, ColourGroup::Meter, GaugeColour::Yellow, {ControlId::MeterNormal, ControlId::MeterViolet}},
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
