// Drops into an elevated window: ChangeWindowMessageFilterEx looked up in user32 and called for
// the three messages of a drop when the process counts as elevated, and not otherwise. A stand-in
// library in user32's place records the calls; Wine's own function does nothing that could be
// seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elevated_drops.h"
#include "message_filter_standin.h"
#include "system_library.h"
#include "window_test_seams.h"

namespace trovix {
namespace {

using testing_support::FilterCall;
using testing_support::RecordedFilterCallsFunction;

enum class Library { StandIn, WithoutTheFunction, None };

struct DropCase {
    const char* Name;
    bool Elevated;
    Library Module;
    bool Called;  // the three messages were let through, in order
};

const DropCase Cases[] = {
    {"ElevatedLetsTheThreeThrough", true, Library::StandIn, true},
    {"NotElevatedChangesNothing", false, Library::StandIn, false},
    {"ElevatedWithoutTheFunction", true, Library::WithoutTheFunction, false},
    {"ElevatedWithoutTheLibrary", true, Library::None, false},
};

class ElevatedDrops : public testing::TestWithParam<DropCase> {
protected:
    void SetUp() override {
        standIn_ = LoadLibraryW(L"message_filter_standin.dll");  // beside the test
        ASSERT_NE(standIn_, nullptr) << GetLastError();
        recorded_ = reinterpret_cast<RecordedFilterCallsFunction>(
            reinterpret_cast<void*>(GetProcAddress(standIn_, "RecordedFilterCalls")));
        ASSERT_NE(recorded_, nullptr);
        window_ = CreateWindowExW(WS_EX_ACCEPTFILES, L"STATIC", L"drops", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        if (window_ != nullptr) DestroyWindow(window_);
    }

    HMODULE standIn_ = nullptr;
    RecordedFilterCallsFunction recorded_ = nullptr;
    HWND window_ = nullptr;
};

TEST_P(ElevatedDrops, LetsTheMessagesOfADropThroughWhenElevated) {
    const DropCase& c = GetParam();
    wchar_t standIn[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(standIn_, standIn, MAX_PATH), 0u);
    testing_support::WindowTestSeams seams;
    seams.PutInPlaceOf(MessageFilterLibrary, c.Module == Library::StandIn              ? standIn
                                             : c.Module == Library::WithoutTheFunction ? L"kernel32.dll"
                                                                                       : L"trovix-no-such-library.dll");
    seams.TakeAsElevated(c.Elevated);
    const std::size_t before = recorded_()->size();
    AllowDropsIntoElevatedWindow(window_);
    const std::vector<FilterCall> calls(recorded_()->begin() + static_cast<std::ptrdiff_t>(before), recorded_()->end());
    std::vector<FilterCall> expected;
    if (c.Called)
        for (const UINT message : {UINT{WM_DROPFILES}, UINT{WM_COPYDATA}, UINT{0x0049}})
            expected.push_back({window_, message, MSGFLT_ALLOW, false});
    EXPECT_EQ(calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ElevatedDrops, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The system's own function, where it is (Windows 7 on, and Wine): in the library the window
// looks in, and answering yes for each of the three messages.
TEST(ElevatedDropsOnThisSystem, TheSystemsFilterLetsTheMessagesThrough) {
    HWND window =
        CreateWindowExW(0, L"STATIC", L"drops", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    using MessageFilterFunction = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);
    const auto allow =
        FindFunction<MessageFilterFunction>(LoadSystemLibrary(MessageFilterLibrary), "ChangeWindowMessageFilterEx");
    ASSERT_NE(allow, nullptr);
    for (const UINT message : {UINT{WM_DROPFILES}, UINT{WM_COPYDATA}, CopyGlobalDataMessage})
        EXPECT_TRUE(allow(window, message, MSGFLT_ALLOW, nullptr)) << message;
    DestroyWindow(window);
}

}  // namespace
}  // namespace trovix
