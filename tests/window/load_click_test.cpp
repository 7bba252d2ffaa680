// "Wczytaj plik" on the real window, through the real open dialog: a chosen file moves the window
// to Loaded and is kept as LoadedFilePath; a cancel or a file that cannot be written changes
// nothing; the file itself is never touched. A file that does not look like the game's is
// loaded only when the user answers Yes to the question; No changes nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include "commands_test_support.h"
#include "expected_file_bytes.h"
#include "expected_texts.h"
#include "messages.h"
#include "open_dialog.h"
#include "system_library.h"
#include "test_files.h"
#include "win32_file_holders.h"
#include "window_test_seams.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

class LoadClick : public MainWindowTest {
protected:
    // Not loaded: the eleven selection controls greyed, the heading and description hidden.
    void ExpectNotLoaded() {
        EXPECT_TRUE(probe().LoadedFilePath().empty());
        for (const ControlId id : Options) EXPECT_FALSE(probe().IsEnabled(id)) << static_cast<int>(id);
        for (const ControlId id : Boxes) EXPECT_FALSE(probe().IsEnabled(id)) << static_cast<int>(id);
        EXPECT_FALSE(probe().IsVisible(ControlId::DescriptionHeading));
        EXPECT_FALSE(probe().IsVisible(ControlId::PackDescription));
    }
    void ExpectLoaded(const fs::path& path) {
        EXPECT_EQ(probe().LoadedFilePath(), path.wstring());
        for (const ControlId id : Options) EXPECT_TRUE(probe().IsEnabled(id)) << static_cast<int>(id);
        for (const ControlId id : Boxes) EXPECT_TRUE(probe().IsEnabled(id)) << static_cast<int>(id);
        EXPECT_TRUE(probe().IsVisible(ControlId::DescriptionHeading));
        EXPECT_TRUE(probe().IsVisible(ControlId::PackDescription));
    }
    // A stand-in for the game's file: the check recognises it.
    fs::path MakeFile(const fs::path& name) { return MakeFileOf(name, GameFile(FullLength + 64, 0x5C)); }
    fs::path MakeFileOf(const fs::path& name, const Bytes& content) {
        const fs::path path = dir / name;
        fs::create_directories(path.parent_path());
        WriteFileBytes(path, content);
        return path;
    }
    // Loads `path`, which the check does not recognise: the question, answered with `answer`;
    // after Yes, the box that says the file holds other than the selection.
    void LoadAnswering(const fs::path& path, int answer) {
        const auto boxes = LoadThroughDialog(window(), path, answer);
        ASSERT_EQ(boxes.size(), answer == IDYES ? 2u : 1u);
        EXPECT_TRUE(IsNotTheGameFileQuestion(boxes[0])) << boxes[0].Text;
        if (answer == IDYES) {
            EXPECT_TRUE(IsHeldOtherThanTickedBox(boxes[1])) << boxes[1].Text;
        }
    }

    TempDir dir;
};

TEST_F(LoadClick, AChosenFileIsLoadedAndLeftAsItWas) {
    const fs::path file = MakeFile("qb_e.pab.wpc");
    const auto writeTime = fs::last_write_time(file);
    EXPECT_TRUE(LoadThroughDialog(window(), file).empty());
    ExpectLoaded(file);
    EXPECT_EQ(ReadFileBytes(file), GameFile(FullLength + 64, 0x5C));
    EXPECT_EQ(fs::last_write_time(file), writeTime);
    // The selection keeps its start-up values.
    EXPECT_TRUE(window().IsChecked(ControlId::PackNormal));
    EXPECT_TRUE(window().IsChecked(ControlId::ArrowNormal));
    EXPECT_TRUE(window().IsChecked(ControlId::MeterNormal));
    EXPECT_FALSE(probe().IsVisible(ControlId::OnlineWarning));
}

TEST_F(LoadClick, ACancelledFirstLoadChangesNothing) {
    EXPECT_TRUE(LoadThroughDialog(window(), {}).empty());
    ExpectNotLoaded();
}

TEST_F(LoadClick, ACancelledLaterLoadKeepsTheEarlierFile) {
    const fs::path file = MakeFile("first.wpc");
    LoadThroughDialog(window(), file);
    EXPECT_TRUE(LoadThroughDialog(window(), {}).empty());
    ExpectLoaded(file);
}

TEST_F(LoadClick, ASecondLoadKeepsTheSelectionMade) {
    LoadThroughDialog(window(), MakeFile("first.wpc"));
    Click(window(), ControlId::PackZoo);
    Click(window(), ControlId::MeterYellow);
    const fs::path second = MakeFile(fs::path(u8"Gra łyżwy żółw") / "qb_e.pab.wpc");
    // The second file holds the start-up selection, which differ from those made: a box says so.
    const auto boxes = LoadThroughDialog(window(), second);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(IsHeldOtherThanTickedBox(boxes[0])) << boxes[0].Text;
    EXPECT_NE(boxes[0].Text.find(L"\u2013 Przedmioty: w pliku \u201ENormalne Przedmioty\u201D, w oknie \u201EZoo Pak "
                                 L"numer 2\u201D\n\u2013 METER: w pliku \u201ENormalny\u201D, w oknie "
                                 L"\u201E\u017B\u00F3\u0142ty\u201D\n"),
              std::wstring::npos)
        << boxes[0].Text;
    ExpectLoaded(second);
    EXPECT_TRUE(window().IsChecked(ControlId::PackZoo));
    EXPECT_TRUE(window().IsChecked(ControlId::MeterYellow));
    EXPECT_FALSE(window().IsChecked(ControlId::MeterNormal));
    EXPECT_TRUE(probe().IsVisible(ControlId::OnlineWarning));
    EXPECT_EQ(probe().Caption(ControlId::PackDescription), expected::ZooDescription);
}

TEST_F(LoadClick, AnyNameIsTaken) {
    const fs::path file = MakeFile("backup.bin");
    EXPECT_TRUE(LoadThroughDialog(window(), file).empty());
    ExpectLoaded(file);
}

// What a save leaves is recognised too: a file Trovix has written loads with no question, and the
// one box says what it holds (load_report_test.cpp has what it says).
TEST_F(LoadClick, AFileHoldingOtherKnownSettingsLoadsWithNoQuestion) {
    const SaveSelection written[] = {{ItemPack::ZooPak2, GaugeColour::Violet, GaugeColour::Yellow},
                                     {ItemPack::HeadPak4, GaugeColour::Yellow, GaugeColour::Normal},
                                     {ItemPack::QuarnPak3, GaugeColour::Normal, GaugeColour::Violet},
                                     {ItemPack::ModPak1, GaugeColour::Normal, GaugeColour::Normal}};
    int n = 0;
    for (const SaveSelection& selection : written) {
        const fs::path file =
            MakeFileOf("zapisany" + std::to_string(n++) + ".wpc", GameFile(FullLength, 0x11, selection));
        const auto boxes = LoadThroughDialog(window(), file);
        ASSERT_EQ(boxes.size(), 1u) << n;
        EXPECT_TRUE(IsHeldOtherThanTickedBox(boxes[0])) << boxes[0].Text;
        ExpectLoaded(file);
    }
}

TEST_F(LoadClick, AnEmptyFileIsTakenWhenTheUserSaysYes) {
    const fs::path file = MakeFileOf("backup.bin", {});
    LoadAnswering(file, IDYES);
    ExpectLoaded(file);
    EXPECT_EQ(fs::file_size(file), 0u);
}

// The whole question, for a file with a byte off in the pack area, ARROW and METER known.
TEST_F(LoadClick, TheQuestionSaysWhatEachAreaHolds) {
    Bytes content = GameFile(FullLength + 64, 0x5C, {ItemPack::NormalItems, GaugeColour::Violet, GaugeColour::Yellow});
    content[PackOffset + 3] = 0x87;
    const fs::path file = MakeFileOf("qb.pab.wpc", content);
    const auto boxes = LoadThroughDialog(window(), file, IDNO);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(boxes[0].Icon, LoadIconW(nullptr, IDI_WARNING));
    EXPECT_EQ(boxes[0].DefaultButton, IDNO) << "Enter must answer No";
    // The bytes joined by no-break spaces, the path and the folder each on a line of their own, and
    // a question that names no button.
    EXPECT_EQ(boxes[0].Text, L"Ten plik nie wygląda na plik qb_e.pab.wpc z gry:\n" + file.wstring() +
                                 L"\n\nTrovix sprawdził trzy miejsca, które zmienia przy zapisie:\n"
                                 L"– Przedmioty: nieznana wartość (bajty: 0E\u00A09C\u00A08D\u00A087).\n"
                                 L"– ARROW: „Fiolet” – w porządku.\n"
                                 L"– METER: „Żółty” – w porządku.\n"
                                 L"\nZapisanie zmian w tym pliku może go uszkodzić. Jeśli go nie wczytasz, wszystko "
                                 L"zostanie tak, jak było; plik qb_e.pab.wpc z gry jest w jej folderze:\n"
                                 L"Game\\data\\pak\n\n"
                                 L"Czy mimo to wczytać ten plik?");
    ExpectNotLoaded();
    EXPECT_EQ(ReadFileBytes(file), content);
}

// A short file: where it ends, area by area, and how long it is.
TEST_F(LoadClick, TheQuestionSaysWhereAShortFileEnds) {
    Bytes content = GameFile();
    content.resize(ArrowOffset + 3);
    const fs::path file = MakeFileOf("krotki.wpc", content);
    const auto boxes = LoadThroughDialog(window(), file, IDNO);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(IsNotTheGameFileQuestion(boxes[0])) << boxes[0].Text;
    const std::wstring found =
        L"– Przedmioty: brak – plik kończy się przed tym miejscem.\n"
        L"– ARROW: niepełne – plik kończy się w środku tego miejsca (bajtów jest 3 z 8: 3C\u00A000\u00A000).\n"
        L"– METER: „Normalny” – w porządku.\n"
        L"Plik ma 1397591 bajtów, a plik gry ma ich co najmniej 2613936. Zapis wydłuży go do 2613936 bajtów, "
        L"dopisując zera.\n";
    EXPECT_NE(boxes[0].Text.find(found), std::wstring::npos) << boxes[0].Text;
    ExpectNotLoaded();
}

// No, like a cancel: the earlier file stays loaded with the selection made, and a save goes there.
TEST_F(LoadClick, NoKeepsTheEarlierFileAndSelectionAndASaveGoesThere) {
    const Bytes earlierContent = GameFile(FullLength + 64, 0x5C);
    const fs::path earlier = MakeFileOf("qb_e.pab.wpc", earlierContent);
    ASSERT_TRUE(LoadThroughDialog(window(), earlier).empty());
    Click(window(), ControlId::PackZoo);
    Click(window(), ControlId::MeterYellow);
    const Bytes otherContent(FullLength + 64, 0xAA);
    const fs::path other = MakeFileOf(fs::path("inna gra") / "qb_e.pab.wpc", otherContent);

    LoadAnswering(other, IDNO);
    ExpectLoaded(earlier);
    EXPECT_TRUE(window().IsChecked(ControlId::PackZoo));
    EXPECT_TRUE(window().IsChecked(ControlId::ArrowNormal));
    EXPECT_TRUE(window().IsChecked(ControlId::MeterYellow));
    EXPECT_FALSE(window().IsChecked(ControlId::MeterNormal));
    EXPECT_TRUE(probe().IsVisible(ControlId::OnlineWarning));
    EXPECT_EQ(probe().Caption(ControlId::PackDescription), expected::ZooDescription);

    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text, expected::Saved);
    EXPECT_EQ(ReadFileBytes(earlier),
              ExpectedAfterSave(earlierContent, {ItemPack::ZooPak2, GaugeColour::Normal, GaugeColour::Yellow}));
    EXPECT_EQ(ReadFileBytes(other), otherContent);
}

// The load's question holds nothing: the game opens the file meanwhile. A file another program
// changes into other unknown bytes while the question is open is asked about again as it is now;
// one it makes the game's loads after Yes with no other box.
TEST_F(LoadClick, TheQuestionHoldsNothingAndAFileChangedMeanwhileIsAskedAboutAgain) {
    const Bytes first(FullLength + 64, 0xAA), second(FullLength + 64, 0xBB);
    const fs::path file = MakeFileOf("qb_e.pab.wpc", first);
    int shown = 0;
    bool gameOpened = false;
    BoxWatcher watcher(
        [&] {
            if (shown++ == 0) {
                gameOpened = HeldByTheGame(file).Held();
                WriteFileBytes(file, second);
            }
            return FileIsClosed(file);
        },
        IDYES);
    DialogDriver driver(window().Handle(), [&](HWND dialog) { ChooseName(dialog, file.wstring()); });
    Click(window(), ControlId::LoadButton);
    const auto boxes = watcher.Stop();
    // The two questions, then what the loaded file holds other than the selection.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(gameOpened) << "the game could not open the file while the question was open";
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(IsNotTheGameFileQuestion(boxes[i])) << boxes[i].Text;
        EXPECT_TRUE(boxes[i].Probe) << "the file was held open while the question was open";
    }
    EXPECT_EQ(boxes[2].Text.rfind(L"Wczytany plik zawiera inne ustawienia", 0), 0u) << boxes[2].Text;
    EXPECT_NE(boxes[0].Text.find(L"AA\u00A0AA"), std::wstring::npos) << boxes[0].Text;
    EXPECT_NE(boxes[1].Text.find(L"BB\u00A0BB"), std::wstring::npos) << "not asked about what it holds now";
    ExpectLoaded(file);
    EXPECT_EQ(ReadFileBytes(file), second);
}

TEST_F(LoadClick, AFileMadeTheGamesWhileTheQuestionIsOpenLoadsAfterYes) {
    const fs::path file = MakeFileOf("qb_e.pab.wpc", Bytes(FullLength + 64, 0xAA));
    int shown = 0;
    BoxWatcher watcher(
        [&] {
            if (shown++ == 0) WriteGameFile(file);
            return true;
        },
        IDYES);
    DialogDriver driver(window().Handle(), [&](HWND dialog) { ChooseName(dialog, file.wstring()); });
    Click(window(), ControlId::LoadButton);
    const auto boxes = watcher.Stop();
    ASSERT_EQ(boxes.size(), 1u);
    ExpectLoaded(file);
    // The load saw the game's file: the save asks nothing.
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text, expected::Saved);
}

TEST_F(LoadClick, NoOnAFirstLoadLeavesTheWindowNotLoaded) {
    const fs::path file = MakeFileOf("qb_e.pab.wpc", Bytes(100, 0x5C));
    LoadAnswering(file, IDNO);
    ExpectNotLoaded();
    EXPECT_EQ(ReadFileBytes(file), Bytes(100, 0x5C));
}

// Yes loads it as any file, and the save writes into it exactly as into the game's.
TEST_F(LoadClick, YesLoadsItAndASaveWritesIt) {
    const fs::path earlier = MakeFile("earlier.wpc");
    ASSERT_TRUE(LoadThroughDialog(window(), earlier).empty());
    const Bytes content(FullLength - 10, 0xAA);
    const fs::path file = MakeFileOf("qb_e.pab.wpc", content);
    LoadAnswering(file, IDYES);
    ExpectLoaded(file);
    EXPECT_EQ(ReadFileBytes(file), content);
    Click(window(), ControlId::PackMod);
    Click(window(), ControlId::ArrowViolet);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text, expected::Saved);
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(content, {ItemPack::ModPak1, GaugeColour::Violet, GaugeColour::Normal}));
    EXPECT_EQ(ReadFileBytes(earlier), GameFile(FullLength + 64, 0x5C));
}

// A file the check cannot read at all gets the load's failure message, and no question.
TEST_F(LoadClick, AFileThatCannotBeReadGetsTheLoadFailureMessage) {
    const fs::path earlier = MakeFile("earlier.wpc");
    ASSERT_TRUE(LoadThroughDialog(window(), earlier).empty());
    const fs::path file = MakeFile("qb_e.pab.wpc");
    HeldExclusively holder(file);
    ASSERT_TRUE(holder.Held());
    const auto boxes = LoadThroughDialog(window(), file, IDYES);
    holder.Release();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, expected::LoadOfFileInUse(file.wstring()));
    EXPECT_EQ(boxes[0].Buttons, std::vector<int>{IDOK});
    EXPECT_EQ(boxes[0].Icon, LoadIconW(nullptr, IDI_ERROR)) << "a failure carries the error icon";
    ExpectLoaded(earlier);
}

// A file the save could not write is refused at once, with one box that names it; the window
// (and an earlier file) stay as they were.
TEST_F(LoadClick, AReadOnlyFileIsRefusedWithAMessage) {
    const fs::path earlier = MakeFile("earlier.wpc");
    LoadThroughDialog(window(), earlier);
    const fs::path file = MakeFile("qb_e.pab.wpc");
    MarkedReadOnly readOnly(file);
    ASSERT_TRUE(readOnly.Marked());
    const auto boxes = LoadThroughDialog(window(), file);
    readOnly.Release();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text.find(L"qb_e.pab.wpc"), std::wstring::npos) << boxes[0].Text;
    EXPECT_NE(boxes[0].Text.find(L"Tylko do odczytu"), std::wstring::npos) << boxes[0].Text;
    // The tests run under Wine, and the window knows it: the advice names the Linux way too.
    EXPECT_EQ(boxes[0].Text,
              LoadFailureMessage(file.wstring(), {FailureReason::ReadOnly, ERROR_ACCESS_DENIED}, Host::Wine));
    EXPECT_NE(boxes[0].Text.find(L"chmod u+w qb_e.pab.wpc"), std::wstring::npos) << boxes[0].Text;
    ExpectLoaded(earlier);
}

// The question comes first; after Yes the file must still be writable, or it is refused.
TEST_F(LoadClick, AnUnrecognisedReadOnlyFileIsAskedAboutThenRefused) {
    const fs::path earlier = MakeFile("earlier.wpc");
    LoadThroughDialog(window(), earlier);
    const fs::path file = MakeFileOf("qb_e.pab.wpc", Bytes(64, 0xAA));
    MarkedReadOnly readOnly(file);
    ASSERT_TRUE(readOnly.Marked());
    const auto boxes = LoadThroughDialog(window(), file, IDYES);
    readOnly.Release();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(IsNotTheGameFileQuestion(boxes[0])) << boxes[0].Text;
    EXPECT_NE(boxes[1].Text.find(L"Tylko do odczytu"), std::wstring::npos) << boxes[1].Text;
    ExpectLoaded(earlier);
}

TEST_F(LoadClick, AFileHeldByTheGameIsRefusedWithAMessage) {
    const fs::path file = MakeFile("qb_e.pab.wpc");
    HeldByTheGame game(file);
    ASSERT_TRUE(game.Held());
    const auto boxes = LoadThroughDialog(window(), file);
    game.Release();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text.find(L"qb_e.pab.wpc"), std::wstring::npos) << boxes[0].Text;
    ExpectNotLoaded();
}

// The stand-in for the dialog's library (file_dialog_standin.cpp) in the system's place while it
// lives, answering every showing with `answer`.
class StandInDialog {
public:
    explicit StandInDialog(const std::wstring& answer) {
        for (const char c : std::string(TROVIX_DIALOG_STANDIN_PATH))
            library_ += c == '/' ? L'\\' : static_cast<wchar_t>(c);
        module_ = LoadLibraryW(library_.c_str());
        const auto setAnswer = FindFunction<void (*)(const wchar_t*)>(module_, "SetDialogAnswer");
        if (setAnswer == nullptr) return;
        setAnswer(answer.c_str());
        seams_.PutInPlaceOf(OpenDialogLibrary, library_);
        loaded_ = true;
    }
    ~StandInDialog() {
        if (module_ != nullptr) FreeLibrary(module_);
    }
    StandInDialog(const StandInDialog&) = delete;
    StandInDialog& operator=(const StandInDialog&) = delete;

    bool Loaded() const { return loaded_; }

private:
    std::wstring library_ = L"Z:";
    HMODULE module_ = nullptr;
    WindowTestSeams seams_;
    bool loaded_ = false;
};

// A path of 300 characters, beyond MAX_PATH, as the dialog's answer: loaded, and the save reaches
// the file. Wine's own dialog does not give such a path back, so a stand-in library answers.
TEST_F(LoadClick, AnAnswerOnALongPathLoadsAndSaves) {
    fs::path relative;
    while ((dir.Path() / relative / "qb_e.pab.wpc").native().size() + 41 < 299) relative /= std::string(40, 'd');
    relative /= std::string(300 - (dir.Path() / relative / "qb_e.pab.wpc").native().size() - 1, 'e');
    const fs::path file = MakeFileOf(relative / "qb_e.pab.wpc", GameFile(FullLength, 0x33));
    ASSERT_EQ(file.native().size(), 300u);

    const StandInDialog dialog(file.native());
    ASSERT_TRUE(dialog.Loaded());

    EXPECT_TRUE(ClickAndCollectBoxes(window(), ControlId::LoadButton).empty());
    ExpectLoaded(file);
    Click(window(), ControlId::PackQuarn);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text, expected::Saved);
    EXPECT_EQ(ReadFileBytes(file), ExpectedAfterSave(GameFile(FullLength, 0x33),
                                                     {ItemPack::QuarnPak3, GaugeColour::Normal, GaugeColour::Normal}));
}

// A dialog that fails is told apart from a cancel: one box gives the dialog's own code, and the
// window stays as it was. The stand-in fails as the system's dialog does for an answer longer
// than the room for the name (FNERR_BUFFERTOOSMALL).
TEST_F(LoadClick, ADialogThatFailsIsReportedWithItsCode) {
    const fs::path earlier = MakeFile("earlier.wpc");
    LoadThroughDialog(window(), earlier);
    const StandInDialog dialog(std::wstring(40000, L'd'));
    ASSERT_TRUE(dialog.Loaded());
    const auto boxes = ClickAndCollectBoxes(window(), ControlId::LoadButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, DialogFailureMessage(0x3003));
    EXPECT_EQ(boxes[0].Icon, LoadIconW(nullptr, IDI_ERROR));
    ExpectLoaded(earlier);
}

// The dialog's library is loaded on the click; when the system cannot give it, one box says which
// library and what to do, and the window stays as it was.
TEST_F(LoadClick, ADialogLibraryThatCannotBeLoadedIsReportedInABox) {
    const fs::path earlier = MakeFile("earlier.wpc");
    LoadThroughDialog(window(), earlier);
    WindowTestSeams seams;
    seams.PutInPlaceOf(OpenDialogLibrary, L"trovix-no-such-dialog.dll");
    const auto boxes = ClickAndCollectBoxes(window(), ControlId::LoadButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text.find(L"trovix-no-such-dialog.dll"), std::wstring::npos) << boxes[0].Text;
    EXPECT_NE(boxes[0].Text.find(L"okna wyboru pliku"), std::wstring::npos) << boxes[0].Text;
    ExpectLoaded(earlier);
}

}  // namespace
}  // namespace trovix
