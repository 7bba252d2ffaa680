// What the loaded file holds, told at the load on the real window: a file whose areas hold other
// than a save of the selection would write gets one box (OK, no icon) naming what it holds by the
// window's captions, after the load's question where it asks one; a file that matches gets none.
// The load ticks nothing. The same whether the file is chosen in the dialog or named on the
// command line ("Otwórz za pomocą" names it there too).
#include <windows.h>

#include <gtest/gtest.h>

#include "commands_test_support.h"
#include "expected_file_bytes.h"
#include "expected_texts.h"
#include "selection_rules.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

constexpr SaveSelection StartUp{ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal};

const std::wstring Heading = L"Wczytany plik zawiera inne ustawienia ni\u017C zaznaczone teraz w oknie:\n";
const std::wstring SaveWritesTheTicked =
    L"\nPrzycisk \u201EZapisz plik\u201D zapisuje to, co jest zaznaczone w oknie, wi\u0119c przed zapisem zaznacz "
    L"to, co ma zosta\u0107 w pliku.";
const std::wstring GaugeLeft =
    L" Je\u015Bli przy ARROW lub METER nie zaznaczysz \u017Cadnego pola, zapis zostawi ten kolor bez zmian.";

struct HeldCase {
    const char* Name;
    Bytes Content;
    bool Asks;                        // the file is not recognised: the load's question comes first
    std::vector<std::wstring> Lines;  // the box's lines, one per area that differs; none: no box
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.Name; }

Bytes Holding(const SaveSelection& selection) { return GameFile(FullLength + 64, 0x5C, selection); }

Bytes WithUnknownArea(std::uint64_t offset) {
    Bytes content = Holding(StartUp);
    content[offset + 1] ^= 0x40;
    return content;
}

Bytes CutInsideTheArrowArea() {
    Bytes content = Holding(StartUp);
    content.resize(ArrowOffset + 3);
    return content;
}

std::wstring PackLine(const wchar_t* held) {
    return L"\u2013 Przedmioty: w pliku " + std::wstring(held) + L", w oknie \u201ENormalne Przedmioty\u201D";
}
std::wstring ArrowLine(const wchar_t* held) {
    return L"\u2013 ARROW: w pliku " + std::wstring(held) + L", w oknie \u201ENormalna\u201D";
}
std::wstring MeterLine(const wchar_t* held) {
    return L"\u2013 METER: w pliku " + std::wstring(held) + L", w oknie \u201ENormalny\u201D";
}

const HeldCase HeldCases[] = {
    {"Unmodded", Holding(StartUp), false, {}},
    {"ModPak",
     Holding({ItemPack::ModPak1, GaugeColour::Normal, GaugeColour::Normal}),
     false,
     {PackLine(L"\u201EMod Pak numer 1\u201D")}},
    {"ZooPak",
     Holding({ItemPack::ZooPak2, GaugeColour::Normal, GaugeColour::Normal}),
     false,
     {PackLine(L"\u201EZoo Pak numer 2\u201D")}},
    {"QuarnPak",
     Holding({ItemPack::QuarnPak3, GaugeColour::Normal, GaugeColour::Normal}),
     false,
     {PackLine(L"\u201EQuarn Pak numer 3\u201D")}},
    {"HeadPak",
     Holding({ItemPack::HeadPak4, GaugeColour::Normal, GaugeColour::Normal}),
     false,
     {PackLine(L"\u201EHead Pak numer 4\u201D")}},
    {"ArrowViolet",
     Holding({ItemPack::NormalItems, GaugeColour::Violet, GaugeColour::Normal}),
     false,
     {ArrowLine(L"\u201EFiolet\u201D")}},
    {"ArrowYellow",
     Holding({ItemPack::NormalItems, GaugeColour::Yellow, GaugeColour::Normal}),
     false,
     {ArrowLine(L"\u201E\u017B\u00F3\u0142ta\u201D")}},
    {"MeterViolet",
     Holding({ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Violet}),
     false,
     {MeterLine(L"\u201EFiolet\u201D")}},
    {"MeterYellow",
     Holding({ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Yellow}),
     false,
     {MeterLine(L"\u201E\u017B\u00F3\u0142ty\u201D")}},
    {"ZooVioletYellow",
     Holding({ItemPack::ZooPak2, GaugeColour::Violet, GaugeColour::Yellow}),
     false,
     {PackLine(L"\u201EZoo Pak numer 2\u201D"), ArrowLine(L"\u201EFiolet\u201D"),
      MeterLine(L"\u201E\u017B\u00F3\u0142ty\u201D")}},
    // Not recognised: after Yes to the question, what can be named is, and the rest is unknown.
    {"AnUnknownPackArea", WithUnknownArea(PackOffset), true, {PackLine(L"nieznana warto\u015B\u0107")}},
    {"AnUnknownMeterArea", WithUnknownArea(MeterOffset), true, {MeterLine(L"nieznana warto\u015B\u0107")}},
    {"AFileCutInsideTheArrowArea",
     CutInsideTheArrowArea(),
     true,
     {PackLine(L"nic (plik ko\u0144czy si\u0119 przed tym miejscem)"),
      ArrowLine(L"nieznana warto\u015B\u0107 (plik ko\u0144czy si\u0119 w \u015Brodku tego miejsca)")}},
};

enum class LoadWay { Dialog, Argument };

class LoadReport : public MainWindowTest, public testing::WithParamInterface<std::tuple<HeldCase, LoadWay>> {
protected:
    std::vector<SeenBox> LoadAnsweringYes(const fs::path& path, LoadWay way) {
        if (way == LoadWay::Dialog) return LoadThroughDialog(window(), path, IDYES);
        BoxWatcher watcher([] { return true; }, IDYES);
        window().LoadFile(path.wstring());
        return watcher.Stop();
    }

    TempDir dir;
};

TEST_P(LoadReport, SaysWhatTheFileHoldsOtherThanTheSelection) {
    const auto& [c, way] = GetParam();
    const fs::path file = dir / "qb_e.pab.wpc";
    WriteFileBytes(file, c.Content);
    const auto boxes = LoadAnsweringYes(file, way);
    ASSERT_EQ(boxes.size(), (c.Asks ? 1u : 0u) + (c.Lines.empty() ? 0u : 1u));
    if (c.Asks) {
        EXPECT_TRUE(IsNotTheGameFileQuestion(boxes[0])) << "the question comes first: " << boxes[0].Text;
    }
    if (!c.Lines.empty()) {
        std::wstring expected = Heading + file.wstring() + L"\n";
        bool gauge = false;
        for (const std::wstring& line : c.Lines) {
            expected += line + L"\n";
            gauge = gauge || !line.starts_with(L"\u2013 Przedmioty");
        }
        expected += SaveWritesTheTicked + (gauge ? GaugeLeft : L"");
        const SeenBox& told = boxes.back();
        EXPECT_EQ(told.Text, expected);
        EXPECT_EQ(told.Buttons, std::vector<int>{IDOK});
        EXPECT_EQ(told.Icon, nullptr) << "as the window's other messages to the user: no icon";
        EXPECT_TRUE(IsHeldOtherThanTickedBox(told));
    }
    EXPECT_EQ(probe().LoadedFilePath(), file.wstring());
    EXPECT_EQ(SelectionFromControls(window()), StartUp) << "the load ticks nothing";
    EXPECT_EQ(probe().Caption(ControlId::PackDescription), expected::NormalDescription);
    EXPECT_FALSE(probe().IsVisible(ControlId::OnlineWarning));
    EXPECT_EQ(ReadFileBytes(file), c.Content) << "the load wrote the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadReport,
                         testing::Combine(testing::ValuesIn(HeldCases),
                                          testing::Values(LoadWay::Dialog, LoadWay::Argument)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) +
                                    (std::get<1>(info.param) == LoadWay::Dialog ? "ThroughTheDialog"
                                                                                : "NamedOnTheCommandLine");
                         });

// The selection as it stands at the load is what a save would write: what it ticks already is
// no difference, and a gauge with no box ticked writes nothing, so it never is one.
TEST_F(MainWindowTest, TheReportFollowsTheSelectionAsItStands) {
    TempDir dir;
    const fs::path first = dir / "first.wpc";
    WriteFileBytes(first, GameFile(FullLength + 64, 0x5C, StartUp));
    ASSERT_TRUE(LoadThroughDialog(window(), first).empty());
    Click(window(), ControlId::PackZoo);
    Click(window(), ControlId::ArrowNormal);  // ARROW: nothing ticked now
    Click(window(), ControlId::MeterYellow);
    const SaveSelection chosen{ItemPack::ZooPak2, std::nullopt, GaugeColour::Yellow};
    ASSERT_EQ(SelectionFromControls(window()), chosen);

    const fs::path same = dir / "same.wpc";
    WriteFileBytes(same,
                   GameFile(FullLength + 64, 0x5C, {ItemPack::ZooPak2, GaugeColour::Violet, GaugeColour::Yellow}));
    EXPECT_TRUE(LoadThroughDialog(window(), same).empty()) << "the ARROW area differs, but nothing is ticked there";

    const fs::path other = dir / "other.wpc";
    WriteFileBytes(other, GameFile(FullLength + 64, 0x5C, StartUp));
    const auto boxes = LoadThroughDialog(window(), other);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, Heading + other.wstring() +
                                 L"\n\u2013 Przedmioty: w pliku \u201ENormalne Przedmioty\u201D, w oknie \u201EZoo Pak "
                                 L"numer 2\u201D\n\u2013 METER: w pliku \u201ENormalny\u201D, w oknie "
                                 L"\u201E\u017B\u00F3\u0142ty\u201D\n" +
                                 SaveWritesTheTicked + GaugeLeft);
    EXPECT_EQ(SelectionFromControls(window()), chosen) << "the load changed the selection";
}

}  // namespace
}  // namespace trovix
