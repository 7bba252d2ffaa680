// Random sequences of what a user does (pick a pack, click a colour box, load a file or cancel
// the dialog, answer the question about a file that is not the game's, be told what a loaded file
// holds, save) applied both to the
// real window and to a small model of the selection, load and save rules written from the file
// format and the window's rules. After every step the window's
// controls must agree with the model, and after every save the files' bytes must too.
// Reproduce a run with TROVIX_MODEL_SEED=<seed printed on failure>.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "commands_test_support.h"
#include "expected_file_bytes.h"
#include "expected_texts.h"
#include "messages.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
using enum ControlId;
namespace fs = std::filesystem;

struct ModelOption {
    ControlId Id;
    ItemPack Pack;
};

const ModelOption ModelOptions[] = {
    {PackNormal, ItemPack::NormalItems}, {PackMod, ItemPack::ModPak1},   {PackZoo, ItemPack::ZooPak2},
    {PackQuarn, ItemPack::QuarnPak3},    {PackHead, ItemPack::HeadPak4},
};

struct ModelBox {
    ControlId Id;
    bool Arrow;
    GaugeColour Colour;
};

const ModelBox ModelBoxes[] = {
    {ArrowNormal, true, GaugeColour::Normal},  {ArrowViolet, true, GaugeColour::Violet},
    {ArrowYellow, true, GaugeColour::Yellow},  {MeterNormal, false, GaugeColour::Normal},
    {MeterViolet, false, GaugeColour::Violet}, {MeterYellow, false, GaugeColour::Yellow},
};

struct Model {
    ControlId Selected = PackNormal;
    std::set<ControlId> Ticked{ArrowNormal, MeterNormal};
    std::wstring Description{expected::NormalDescription};
    bool Warning = false;
    bool Loaded = false;
    std::optional<std::size_t> File;  // index of the loaded file

    SaveSelection Selection() const {
        SaveSelection s;
        for (const auto& o : ModelOptions)
            if (o.Id == Selected) s.Pack = o.Pack;
        for (const auto& b : ModelBoxes)
            if (Ticked.count(b.Id)) (b.Arrow ? s.ArrowColour : s.MeterColour) = b.Colour;
        return s;
    }
};

// The model's own check: every area holds exactly the bytes of one setting, by the format's tables.
bool HoldsKnownValues(const Bytes& content) {
    const auto holds = [&content](std::uint64_t offset, const auto& bytes) {
        return content.size() >= offset + bytes.size() &&
               std::equal(bytes.begin(), bytes.end(), content.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    bool pack = false, arrow = false, meter = false;
    for (const auto& o : ModelOptions) pack = pack || holds(PackOffset, PackBytes(o.Pack));
    for (const GaugeColour c : {GaugeColour::Normal, GaugeColour::Violet, GaugeColour::Yellow}) {
        arrow = arrow || holds(ArrowOffset, ColourBytes(c, true));
        meter = meter || holds(MeterOffset, ColourBytes(c, false));
    }
    return pack && arrow && meter;
}

// The model's rule for the box after a load: a group has a setting ticked whose bytes the file does
// not hold in its area.
bool DiffersFromSelection(const Bytes& content, const SaveSelection& selection) {
    const auto holds = [&content](std::uint64_t offset, const auto& bytes) {
        return content.size() >= offset + bytes.size() &&
               std::equal(bytes.begin(), bytes.end(), content.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    return (selection.Pack && !holds(PackOffset, PackBytes(*selection.Pack))) ||
           (selection.ArrowColour && !holds(ArrowOffset, ColourBytes(*selection.ArrowColour, true))) ||
           (selection.MeterColour && !holds(MeterOffset, ColourBytes(*selection.MeterColour, false)));
}

class ModelBased : public testing::Test {
protected:
    void RunSequence(unsigned seed, int steps) {
        std::mt19937 random(seed);
        TempDir dir;
        const std::array<fs::path, 2> files{dir / "qb_e.pab.wpc", dir / fs::path(u8"kopia żółwia") / "qb_e.pab.wpc"};
        std::array<Bytes, 2> content{Bytes(FullLength + 8), Bytes(1000)};
        fs::create_directories(files[1].parent_path());
        for (std::size_t i = 0; i < files.size(); ++i)
            for (auto& b : content[i]) b = static_cast<std::uint8_t>(random());
        // The first stands in for the game's file as it ships; the second is too short to be it
        // until a save of all three groups grows it.
        content[0] = ExpectedAfterSave(content[0], {ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal});
        for (std::size_t i = 0; i < files.size(); ++i) WriteFileBytes(files[i], content[i]);
        auto window = MainWindow::Create(GetModuleHandleW(nullptr));
        ASSERT_TRUE(window);
        window->Show(SW_SHOWNORMAL);
        Pump(*window);
        Model model;

        for (int step = 0; step < steps; ++step) {
            std::string action;
            const int kind = static_cast<int>(random() % 10);
            if (kind < 3) {  // pick a pack
                const auto& o = ModelOptions[random() % std::size(ModelOptions)];
                action = "option " + std::to_string(static_cast<int>(o.Id));
                if (!model.Loaded) continue;  // greyed: a user cannot click it
                Click(*window, o.Id);
                model.Selected = o.Id;
                model.Description = expected::DescriptionOf(o.Pack);
                model.Warning = o.Id == PackZoo;
            } else if (kind < 7) {  // click a colour box
                const auto& b = ModelBoxes[random() % std::size(ModelBoxes)];
                action = "box " + std::to_string(static_cast<int>(b.Id));
                if (!model.Loaded) continue;
                Click(*window, b.Id);
                if (model.Ticked.erase(b.Id) == 0) {
                    for (const auto& other : ModelBoxes)
                        if (other.Arrow == b.Arrow) model.Ticked.erase(other.Id);
                    model.Ticked.insert(b.Id);
                }
            } else if (kind < 8) {  // load one of the files, or cancel the dialog
                const std::size_t which = random() % 3;
                const bool yes = random() % 2 == 0;  // the answer, should the load ask
                action = which == 2 ? "cancel a load" : "load file " + std::to_string(which) + (yes ? ", Yes" : ", No");
                const auto boxes =
                    LoadThroughDialog(*window, which == 2 ? fs::path() : files[which], yes ? IDYES : IDNO);
                const bool asks = which != 2 && !HoldsKnownValues(content[which]);
                const bool tells =
                    which != 2 && (!asks || yes) && DiffersFromSelection(content[which], model.Selection());
                ASSERT_EQ(boxes.size(), (asks ? 1u : 0u) + (tells ? 1u : 0u)) << action;
                if (asks) {
                    EXPECT_TRUE(IsNotTheGameFileQuestion(boxes[0])) << action << ": " << boxes[0].Text;
                }
                if (tells) {
                    EXPECT_TRUE(IsHeldOtherThanTickedBox(boxes.back())) << action << ": " << boxes.back().Text;
                }
                if (which != 2 && (!asks || yes)) {
                    model.Loaded = true;
                    model.File = which;
                }
            } else {  // save
                action = "save";
                const auto boxes = ClickAndCollectBoxes(*window, SaveButton);
                ASSERT_EQ(boxes.size(), 1u) << action;
                if (model.File) {
                    EXPECT_EQ(boxes[0].Text, expected::Saved);
                    content[*model.File] = ExpectedAfterSave(content[*model.File], model.Selection());
                } else {
                    EXPECT_EQ(boxes[0].Text, NoFileLoadedMessage());
                }
            }
            const std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": " + action;
            ExpectAgrees(*window, model, files, content, where);
            if (HasFailure()) return;
        }
    }

    void ExpectAgrees(MainWindow& window, const Model& model, const std::array<fs::path, 2>& files,
                      const std::array<Bytes, 2>& content, const std::string& where) {
        for (const auto& o : ModelOptions) {
            EXPECT_EQ(window.IsChecked(o.Id), model.Selected == o.Id) << where << ", option " << static_cast<int>(o.Id);
            EXPECT_EQ(WindowProbe(window).IsEnabled(o.Id), model.Loaded) << where;
        }
        for (const auto& b : ModelBoxes) {
            EXPECT_EQ(window.IsChecked(b.Id), model.Ticked.count(b.Id) == 1)
                << where << ", box " << static_cast<int>(b.Id);
            EXPECT_EQ(WindowProbe(window).IsEnabled(b.Id), model.Loaded) << where;
        }
        EXPECT_EQ(WindowProbe(window).Caption(PackDescription), model.Description) << where;
        EXPECT_EQ(WindowProbe(window).IsVisible(PackDescription), model.Loaded) << where;
        EXPECT_EQ(WindowProbe(window).IsVisible(DescriptionHeading), model.Loaded) << where;
        EXPECT_EQ(WindowProbe(window).IsVisible(OnlineWarning), model.Warning) << where;
        EXPECT_EQ(WindowProbe(window).LoadedFilePath(), model.File ? files[*model.File].wstring() : std::wstring())
            << where;
        for (std::size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(ReadFileBytes(files[i]), content[i]) << where << ", file " << i;
    }
};

TEST_F(ModelBased, RandomUserSequencesAgreeWithTheModel) {
    const char* fixed = std::getenv("TROVIX_MODEL_SEED");
    const unsigned first = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
    const int sequences = fixed ? 1 : 8;
    for (int i = 0; i < sequences && !HasFailure(); ++i) {
        const unsigned seed = first + static_cast<unsigned>(i);
        std::printf("sequence %d: TROVIX_MODEL_SEED=%u\n", i, seed);
        RunSequence(seed, 30);
    }
}

}  // namespace
}  // namespace trovix
