// "Zapisz plik" and "About" on the real window: the save reads the selection as it stands, writes
// them into the loaded file and says "Zapisano!" only after the file is closed; a failed save
// says what went wrong instead and leaves the file's length as it was.
#include <gtest/gtest.h>

#include "commands_test_support.h"
#include "expected_file_bytes.h"
#include "expected_texts.h"
#include "file_steps_for_tests.h"
#include "messages.h"
#include "selection_rules.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

class Save : public MainWindowTest {
protected:
    // None of these files holds the game's values, so that every byte a save must leave alone
    // differs from what it could write: the load asks, Yes loads it as any file, and a box says it
    // holds other than the selection.
    void Load(const Bytes& content) {
        WriteFileBytes(file, content);
        const auto boxes = LoadThroughDialog(window(), file, IDYES);
        ASSERT_EQ(boxes.size(), 2u);
        ASSERT_TRUE(IsNotTheGameFileQuestion(boxes[0])) << boxes[0].Text;
        ASSERT_TRUE(IsHeldOtherThanTickedBox(boxes[1])) << boxes[1].Text;
    }
    std::vector<SeenBox> SaveNow() {
        return ClickAndCollectBoxes(window(), ControlId::SaveButton, [this] { return FileIsClosed(file); });
    }
    // A save whose question, if it asks one, gets `answer`.
    std::vector<SeenBox> SaveAnswering(int answer) {
        BoxWatcher watcher([this] { return FileIsClosed(file); }, answer);
        Click(window(), ControlId::SaveButton);
        return watcher.Stop();
    }

    TempDir dir;
    fs::path file = dir / "qb_e.pab.wpc";
};

TEST_F(Save, WritesTheSelectionAndSaysSavedOnceTheFileIsClosed) {
    const Bytes before(FullLength + 10, 0xAA);
    Load(before);
    Click(window(), ControlId::PackQuarn);
    Click(window(), ControlId::ArrowYellow);
    Click(window(), ControlId::MeterViolet);
    const auto boxes = SaveNow();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, expected::Saved);
    EXPECT_EQ(boxes[0].Icon, nullptr) << "\"Zapisano!\" carries no icon";
    EXPECT_TRUE(boxes[0].Probe) << "the file was still open while \"Zapisano!\" showed";
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(before, {ItemPack::QuarnPak3, GaugeColour::Yellow, GaugeColour::Violet}));
}

TEST_F(Save, AnEmptyGaugeWritesNothingInItsArea) {
    const Bytes before(FullLength, 0xAA);
    Load(before);
    Click(window(), ControlId::ArrowNormal);  // the only ticked ARROW box, now clear
    ASSERT_EQ(SaveNow().size(), 1u);
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(before, {ItemPack::NormalItems, std::nullopt, GaugeColour::Normal}));
    Click(window(), ControlId::MeterNormal);  // and METER too
    WriteFileBytes(file, before);
    const auto boxes = SaveNow();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, expected::Saved);
    EXPECT_EQ(ReadFileBytes(file), ExpectedAfterSave(before, {ItemPack::NormalItems, std::nullopt, std::nullopt}));
}

// The way back: a file saved with other settings, loaded again, saved with "Normalne Przedmioty",
// "Normalna" and "Normalny" holds the game's own values again, byte for byte.
TEST_F(Save, TheNormalSettingsGiveTheGamesOwnFileBack) {
    const Bytes game = GameFile(FullLength + 64, 0x5C);
    WriteFileBytes(file, game);
    ASSERT_TRUE(LoadThroughDialog(window(), file).empty());
    Click(window(), ControlId::PackZoo);
    Click(window(), ControlId::ArrowViolet);
    Click(window(), ControlId::MeterYellow);
    ASSERT_EQ(SaveNow().size(), 1u);
    ASSERT_NE(ReadFileBytes(file), game);
    // A later run: the file is recognised and loads with no question.
    ASSERT_TRUE(LoadThroughDialog(window(), file).empty());
    Click(window(), ControlId::PackNormal);
    Click(window(), ControlId::ArrowNormal);
    Click(window(), ControlId::MeterNormal);
    ASSERT_TRUE(window().IsChecked(ControlId::ArrowNormal) && window().IsChecked(ControlId::MeterNormal));
    const auto boxes = SaveNow();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, expected::Saved);
    EXPECT_EQ(ReadFileBytes(file), game);
}

TEST_F(Save, SavingAgainWritesTheSameBytes) {
    const Bytes before(FullLength, 0x11);
    Load(before);
    Click(window(), ControlId::PackMod);
    const auto first = SaveNow();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Text, expected::Saved);
    const Bytes once = ReadFileBytes(file);
    ASSERT_EQ(once, ExpectedAfterSave(before, {ItemPack::ModPak1, GaugeColour::Normal, GaugeColour::Normal}));
    ASSERT_NE(once, before);
    const auto second = SaveNow();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Text, expected::Saved);
    EXPECT_EQ(ReadFileBytes(file), once);
}

// With nothing loaded the path is empty: nothing may be created, not even beside the program
// (the current folder is where a file named by a relative path would land).
TEST_F(Save, BeforeAnyLoadItAsksForAFileAndWritesNothing) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir.Path());
    const auto boxes = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    fs::current_path(previous);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, NoFileLoadedMessage());
    EXPECT_EQ(boxes[0].Icon, LoadIconW(nullptr, IDI_WARNING)) << "nothing has failed yet";
    EXPECT_NE(boxes[0].Text.find(L"Wczytaj plik"), std::wstring::npos);
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// The loaded file gone from its path before the save, its folder still there: the save reports
// the file missing and makes no file in its place. (It is moved away rather than deleted, so that
// the file put back below is surely another one.)
TEST_F(Save, AFileDeletedSinceTheLoadIsReportedAndNeverCreated) {
    Load(Bytes(FullLength, 0xAA));
    TempDir away;
    fs::rename(file, away / "moved.wpc");
    const auto boxes = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text, expected::Saved);
    EXPECT_EQ(boxes[0].Text, SaveFailureMessage(file.wstring(),
                                                {.Step = StepStage::Open,
                                                 .WriteIndex = 0,
                                                 .Error = {FailureReason::FileMissing, ERROR_FILE_NOT_FOUND}},
                                                {}, nullptr, Host::Wine));
    EXPECT_NE(boxes[0].Text.find(L"Ten plik nie istnieje"), std::wstring::npos) << boxes[0].Text;
    EXPECT_FALSE(fs::exists(file)) << "the save created the file again";
    EXPECT_TRUE(fs::is_empty(dir.Path()));
    // Once a file is back, the same save works, after the load's question: it is another file.
    WriteFileBytes(file, Bytes(FullLength, 0xAA));
    const auto again = SaveAnswering(IDYES);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(IsNotTheGameFileQuestion(again[0])) << again[0].Text;
    EXPECT_TRUE(AsksAboutSaving(again[0])) << again[0].Text;
    EXPECT_EQ(again[1].Text, L"Zapisano!");
}

// The file changed or replaced after the load, as another program could: the save looks at the
// file and, holding nothing, asks about saving: that it was replaced by a file that looks like
// the game's, or that it does not look like the game's. No writes nothing; Yes saves, and the next
// save of that file asks nothing.
struct ChangedCase {
    const char* Name;
    void (*Change)(const fs::path& file, const fs::path& folder);
    SaveQuestion Asks;
};

void PrintTo(const ChangedCase& c, std::ostream* os) { *os << c.Name; }

// The question the case asks, answered by what the box shows.
bool IsTheQuestion(SaveQuestion asked, const SeenBox& box) {
    if (asked == SaveQuestion::Replaced) return IsReplacedFileQuestion(box);
    return IsNotTheGameFileQuestion(box) && AsksAboutSaving(box);
}

Bytes Stranger() {
    Bytes bytes(3000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 29 + 3);
    return bytes;
}

class ChangedAfterTheLoad : public Save, public testing::WithParamInterface<ChangedCase> {
protected:
    // The game's file, loaded without a question, then changed.
    void LoadAndChange() {
        WriteGameFile(file);
        ASSERT_TRUE(LoadThroughDialog(window(), file).empty());
        GetParam().Change(file, dir.Path());
    }
};

TEST_P(ChangedAfterTheLoad, NoWritesNothing) {
    LoadAndChange();
    const Bytes before = ReadFileBytes(file);
    const auto boxes = SaveAnswering(IDNO);
    if (GetParam().Asks == SaveQuestion::None) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Text, expected::Saved);
        return;
    }
    ASSERT_EQ(boxes.size(), 1u) << "No must end the save without another box";
    EXPECT_TRUE(IsTheQuestion(GetParam().Asks, boxes[0])) << boxes[0].Text;
    EXPECT_TRUE(boxes[0].Probe) << "the file was held open while the question was open";
    EXPECT_EQ(ReadFileBytes(file), before);
}

TEST_P(ChangedAfterTheLoad, YesSavesAndTheNextSaveAsksNothing) {
    LoadAndChange();
    const Bytes before = ReadFileBytes(file);
    const auto boxes = SaveAnswering(IDYES);
    const bool asks = GetParam().Asks != SaveQuestion::None;
    ASSERT_EQ(boxes.size(), asks ? 2u : 1u);
    if (asks) {
        EXPECT_TRUE(IsTheQuestion(GetParam().Asks, boxes[0])) << boxes[0].Text;
    }
    EXPECT_EQ(boxes.back().Text, expected::Saved);
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(before, {ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal}));
    const auto again = SaveAnswering(IDNO);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Text, expected::Saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangedAfterTheLoad,
                         testing::Values(ChangedCase{"AnotherFileMovedOverIt",
                                                     [](const fs::path& f, const fs::path& folder) {
                                                         WriteFileBytes(folder / "stranger.bin", Stranger());
                                                         fs::rename(folder / "stranger.bin", f);
                                                     },
                                                     SaveQuestion::NotTheGameFile},
                                         ChangedCase{"AnotherGameFileMovedOverIt",
                                                     [](const fs::path& f, const fs::path& folder) {
                                                         WriteGameFile(folder / "copy.wpc", 0x33);
                                                         fs::rename(folder / "copy.wpc", f);
                                                     },
                                                     SaveQuestion::Replaced},
                                         ChangedCase{"ItsAreasOverwrittenInPlace",
                                                     [](const fs::path& f, const fs::path&) {
                                                         Bytes bytes = ReadFileBytes(f);
                                                         std::fill(bytes.begin() + MeterOffset,
                                                                   bytes.begin() + MeterOffset + 8, 0x77);
                                                         WriteFileBytes(f, bytes);
                                                     },
                                                     SaveQuestion::NotTheGameFile},
                                         ChangedCase{"ItsOtherBytesOverwrittenInPlace",
                                                     [](const fs::path& f, const fs::path&) {
                                                         Bytes bytes = ReadFileBytes(f);
                                                         std::fill(bytes.begin(), bytes.begin() + 100, 0x77);
                                                         WriteFileBytes(f, bytes);
                                                     },
                                                     SaveQuestion::None}),
                         [](const auto& info) { return std::string(info.param.Name); });

// While the save's question is open the file is not held: the game opens it as it does (to read,
// others allowed to read only), and another program writes or replaces it. Yes then writes
// nothing over that change but asks again about what the file holds now; Yes to that saves it.
struct MeanwhileCase {
    const char* Name;
    void (*Change)(const fs::path& file, const fs::path& folder);
    bool (*IsAskedAgain)(const SeenBox& box);
};

void PrintTo(const MeanwhileCase& c, std::ostream* os) { *os << c.Name; }

class ChangedWhileTheQuestionIsOpen : public Save, public testing::WithParamInterface<MeanwhileCase> {};

TEST_P(ChangedWhileTheQuestionIsOpen, YesAsksAgainAboutWhatTheFileHoldsNow) {
    WriteGameFile(file);
    ASSERT_TRUE(LoadThroughDialog(window(), file).empty());
    // Unknown bytes in METER since the load: the save asks whether to save into it.
    Bytes bytes = ReadFileBytes(file);
    std::fill(bytes.begin() + MeterOffset, bytes.begin() + MeterOffset + 8, 0x77);
    WriteFileBytes(file, bytes);
    Click(window(), ControlId::PackHead);

    int shown = 0;
    bool gameOpened = false;
    Bytes changed, atSecondQuestion;
    BoxWatcher watcher(
        [&] {
            if (shown++ == 0) {
                gameOpened = HeldByTheGame(file).Held();
                GetParam().Change(file, dir.Path());
                changed = ReadFileBytes(file);
            } else if (shown == 2) {
                atSecondQuestion = ReadFileBytes(file);
            }
            return FileIsClosed(file);
        },
        IDYES);
    Click(window(), ControlId::SaveButton);
    const auto boxes = watcher.Stop();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(IsNotTheGameFileQuestion(boxes[0]) && AsksAboutSaving(boxes[0])) << boxes[0].Text;
    EXPECT_TRUE(gameOpened) << "the game could not open the file while the question was open";
    EXPECT_TRUE(boxes[0].Probe) << "the file was held open while the question was open";
    EXPECT_TRUE(GetParam().IsAskedAgain(boxes[1])) << boxes[1].Text;
    EXPECT_TRUE(AsksAboutSaving(boxes[1])) << boxes[1].Text;
    EXPECT_TRUE(boxes[1].Probe) << "the file was held open while the second question was open";
    EXPECT_EQ(atSecondQuestion, changed) << "Yes wrote over the change before asking again";
    EXPECT_EQ(boxes[2].Text, expected::Saved);
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(changed, {ItemPack::HeadPak4, GaugeColour::Normal, GaugeColour::Normal}));
}

// The same change, and No to the question asked again: the file keeps that change.
TEST_P(ChangedWhileTheQuestionIsOpen, NoToTheQuestionAskedAgainKeepsTheChange) {
    WriteGameFile(file);
    ASSERT_TRUE(LoadThroughDialog(window(), file).empty());
    Bytes bytes = ReadFileBytes(file);
    std::fill(bytes.begin() + MeterOffset, bytes.begin() + MeterOffset + 8, 0x77);
    WriteFileBytes(file, bytes);

    int shown = 0;
    Bytes changed;
    BoxWatcher watcher(
        [&] {
            if (shown++ == 0) {
                GetParam().Change(file, dir.Path());
                changed = ReadFileBytes(file);
            }
            return true;
        },
        std::vector<int>{IDYES, IDNO});
    Click(window(), ControlId::SaveButton);
    const auto boxes = watcher.Stop();
    ASSERT_EQ(boxes.size(), 2u) << "No must end the save without another box";
    EXPECT_TRUE(GetParam().IsAskedAgain(boxes[1])) << boxes[1].Text;
    EXPECT_EQ(ReadFileBytes(file), changed);
}

bool IsChangedFileQuestion(const SeenBox& box) {
    return box.Buttons == std::vector<int>{IDYES, IDNO} && box.Icon == LoadIconW(nullptr, IDI_WARNING) &&
           box.DefaultButton == IDNO &&
           box.Text.rfind(L"Od chwili, gdy Trovix sprawdzi\u0142 ten plik, zmieni\u0142 go inny program:", 0) == 0 &&
           box.Text.find(L"Ten plik wygl\u0105da na plik qb_e.pab.wpc z gry.") != std::wstring::npos;
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangedWhileTheQuestionIsOpen,
                         testing::Values(
                             // Another Trovix (or trovix-cli --force) saved it: it is the game's file again.
                             MeanwhileCase{"AnotherTrovixSavedIt",
                                           [](const fs::path& f, const fs::path&) {
                                               const StepResult saved =
                                                   ForcedSave(f, BuildSavePlan({ItemPack::ZooPak2, GaugeColour::Violet,
                                                                                GaugeColour::Yellow}));
                                               EXPECT_TRUE(saved.Succeeded()) << "the other save failed";
                                           },
                                           IsChangedFileQuestion},
                             MeanwhileCase{"AnotherProgramWroteOtherUnknownBytes",
                                           [](const fs::path& f, const fs::path&) {
                                               Bytes bytes = ReadFileBytes(f);
                                               std::fill(bytes.begin() + ArrowOffset, bytes.begin() + ArrowOffset + 8,
                                                         0x66);
                                               WriteFileBytes(f, bytes);
                                           },
                                           IsNotTheGameFileQuestion},
                             MeanwhileCase{"AnotherGameFileMovedOverIt",
                                           [](const fs::path& f, const fs::path& folder) {
                                               WriteGameFile(folder / "copy.wpc", 0x33);
                                               fs::rename(folder / "copy.wpc", f);
                                           },
                                           IsReplacedFileQuestion}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct FailureCase {
    const char* Name;
    void (*Break)(const fs::path& file);  // after the load, before the save
    void (*Mend)(const fs::path& file);
};

class SaveFailure : public Save, public testing::WithParamInterface<FailureCase> {};

TEST_P(SaveFailure, ShowsWhatWentWrongNeverSavedAndKeepsTheLength) {
    const Bytes before(100, 0x42);
    Load(before);
    GetParam().Break(file);
    const auto boxes = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    GetParam().Mend(file);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text, expected::Saved);
    EXPECT_NE(boxes[0].Text.find(L"qb_e.pab.wpc"), std::wstring::npos) << boxes[0].Text;
    EXPECT_EQ(boxes[0].Icon, LoadIconW(nullptr, IDI_ERROR));
    EXPECT_EQ(ReadFileBytes(file), before);
    // The program goes on: the window still answers.
    EXPECT_TRUE(probe().IsEnabled(ControlId::SaveButton));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailure,
    testing::Values(FailureCase{
                        "ReadOnly",
                        [](const fs::path& f) { ASSERT_TRUE(SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_READONLY)); },
                        [](const fs::path& f) { SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_NORMAL); }},
                    FailureCase{"FolderRemoved",
                                [](const fs::path& f) {
                                    const auto moved = f.parent_path().wstring() + L"-moved";
                                    fs::rename(f.parent_path(), moved);
                                },
                                [](const fs::path& f) {
                                    EXPECT_FALSE(fs::exists(f.parent_path())) << "the save re-created the folder";
                                    fs::rename(f.parent_path().wstring() + L"-moved", f.parent_path());
                                }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainWindowTest, AboutShowsTheCreditsExactlyAndChangesNothing) {
    const auto boxes = ClickAndCollectBoxes(window(), ControlId::AboutButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, expected::About);
    EXPECT_EQ(boxes[0].Buttons, std::vector<int>{IDOK});
    EXPECT_EQ(boxes[0].Icon, nullptr) << "the credits carry no icon";
    EXPECT_TRUE(probe().LoadedFilePath().empty());
    EXPECT_FALSE(probe().IsEnabled(ControlId::PackNormal));
}

// Enter on the focused "About" runs its command, as a click does: the credits, once.
TEST_F(MainWindowTest, EnterOnTheFocusedAboutButtonShowsTheCredits) {
    SetFocus(probe().Control(ControlId::AboutButton));
    std::atomic<bool> shown = false;
    BoxWatcher watcher([&] { return shown = true; });
    INPUT inputs[2] = {};
    for (int i = 0; i < 2; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = VK_RETURN;
        inputs[i].ki.dwFlags = i == 1 ? KEYEVENTF_KEYUP : 0;
    }
    ASSERT_EQ(SendInput(2, inputs, sizeof(INPUT)), 2u);
    // The box's own loop may take the release while it shows: then none comes here.
    ASSERT_TRUE(Pump(window(), [&](const MSG& m) { return shown || (m.message == WM_KEYUP && m.wParam == VK_RETURN); }))
        << "the key never arrived";
    const auto boxes = watcher.Stop();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, expected::About);
    EXPECT_TRUE(probe().LoadedFilePath().empty());
}

TEST_F(MainWindowTest, AtStartUpTheSelectionIsNormalItemsWithNormalColours) {
    EXPECT_EQ(SelectionFromControls(window()),
              (SaveSelection{ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal}));
}

}  // namespace
}  // namespace trovix
