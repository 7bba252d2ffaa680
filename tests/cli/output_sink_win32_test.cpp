// trovix-cli's Windows output, the buffered output through real handles: a console screen buffer
// gets the text as UTF-16 characters and keeps its code page; a pipe gets the bytes of the
// console's output code page while the program has a console, and UTF-8 without one; a file gets
// UTF-8.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "expected_file_bytes.h"
#include "output_sink_win32.h"
#include "test_files.h"

namespace {

using trovix::cli::BufferedOutput;
using trovix::cli::HandleSink;

// A path and a system message with Polish letters, as the output prints them.
constexpr char PolishUtf8[] = "C:\\Users\\Pawe\xc5\x82: Odmowa dost\xc4\x99pu";
constexpr wchar_t PolishWide[] = L"C:\\Users\\Pawe\u0142: Odmowa dost\u0119pu";

class ConsoleScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A console of this process's own: under ctest the process may be attached to one with no
        // screen buffer. The standard handles stay the test's pipes.
        const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
        const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
        FreeConsole();
        allocated_ = AllocConsole() != FALSE;
        allocError_ = GetLastError();
        SetStdHandle(STD_OUTPUT_HANDLE, output);
        SetStdHandle(STD_ERROR_HANDLE, error);
    }
    void SetUp() override {
        ASSERT_TRUE(allocated_) << "AllocConsole failed, error " << allocError_;
        screen_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            CONSOLE_TEXTMODE_BUFFER, nullptr);
        ASSERT_NE(screen_, INVALID_HANDLE_VALUE) << "error " << GetLastError();
        ASSERT_TRUE(SetConsoleScreenBufferSize(screen_, COORD{200, 100})) << "error " << GetLastError();
    }
    void TearDown() override {
        if (screen_ != INVALID_HANDLE_VALUE) CloseHandle(screen_);
    }
    // The characters from the top left corner on, row after row.
    std::wstring Characters(DWORD count) const {
        std::wstring text(count, L'\0');
        DWORD read = 0;
        if (!ReadConsoleOutputCharacterW(screen_, text.data(), count, COORD{0, 0}, &read)) return L"(unreadable)";
        text.resize(read);
        return text;
    }
    HANDLE screen_ = INVALID_HANDLE_VALUE;
    static inline bool allocated_ = false;
    static inline DWORD allocError_ = 0;
};

TEST_F(ConsoleScreen, GetsTheCharactersAndKeepsItsCodePage) {
    const UINT codePage = GetConsoleOutputCP();
    {
        HandleSink sink(screen_);
        BufferedOutput out(sink);
        out << PolishUtf8;
        EXPECT_TRUE(out.Flush());
        EXPECT_EQ(out.SystemCode(), 0u);
    }
    EXPECT_EQ(Characters(static_cast<DWORD>(std::wstring(PolishWide).size())), PolishWide);
    EXPECT_EQ(GetConsoleOutputCP(), codePage);
}

// A letter whose bytes fall on either side of the buffer's end still arrives as one: `ahead`
// of its bytes fit before the end.
TEST_F(ConsoleScreen, JoinsALetterSplitAcrossTheBuffersEnd) {
    struct Split {
        const char* Utf8;
        const wchar_t* Wide;
        std::size_t Ahead;
    };
    for (const Split split :
         {Split{"\xc5\x82", L"\u0142", 1}, Split{"\xe2\x82\xac", L"\u20ac", 1}, Split{"\xe2\x82\xac", L"\u20ac", 2}}) {
        const HANDLE screen =
            CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      CONSOLE_TEXTMODE_BUFFER, nullptr);
        ASSERT_NE(screen, INVALID_HANDLE_VALUE) << "error " << GetLastError();
        ASSERT_TRUE(SetConsoleScreenBufferSize(screen, COORD{200, 100})) << "error " << GetLastError();
        const std::string before(BufferedOutput::Capacity - split.Ahead, 'a');
        {
            HandleSink sink(screen);
            BufferedOutput out(sink);
            out << before << split.Utf8 << PolishUtf8;
            EXPECT_TRUE(out.Flush());
        }
        const std::wstring expected = std::wstring(before.begin(), before.end()) + split.Wide + PolishWide;
        std::wstring text(expected.size(), L'\0');
        DWORD read = 0;
        EXPECT_TRUE(
            ReadConsoleOutputCharacterW(screen, text.data(), static_cast<DWORD>(text.size()), COORD{0, 0}, &read));
        text.resize(read);
        EXPECT_EQ(text.substr(before.size()), expected.substr(before.size())) << split.Ahead << " byte(s) ahead";
        EXPECT_EQ(text, expected);
        CloseHandle(screen);
    }
}

// The built trovix-cli.exe, started on `show FILE` with its standard output and error on the
// inheritable `output`; gives the process, or no handles when it could not be started.
PROCESS_INFORMATION StartShow(const std::filesystem::path& file, HANDLE output) {
    std::wstring exe = L"Z:";
    for (const char c : std::string(TROVIX_CLI_EXE_PATH)) exe += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    std::wstring commandLine = L"\"" + exe + L"\" show \"" + file.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return {};
    return process;
}

// Waits for the process to end and gives its exit status (999 when it did not end in time).
DWORD ExitStatus(const PROCESS_INFORMATION& process) {
    DWORD status = 999;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

// The built trovix-cli.exe with its standard output and error on the console: a file name with
// Polish letters arrives as those letters, and the console's code page is what it was.
TEST_F(ConsoleScreen, TrovixCliWritesPolishLettersToIt) {
    const trovix::testing_support::TempDir dir;
    const std::filesystem::path file = dir / L"Pawe\u0142 \u0105\u0119.wpc";
    trovix::testing_support::WriteFileBytes(file, trovix::testing_support::GameFile());
    ASSERT_TRUE(SetHandleInformation(screen_, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT));
    const UINT codePage = GetConsoleOutputCP();
    const PROCESS_INFORMATION process = StartShow(file, screen_);
    ASSERT_NE(process.hProcess, nullptr) << "error " << GetLastError();
    EXPECT_EQ(ExitStatus(process), 0u);

    std::wstring firstLine = Characters(200);
    firstLine.erase(firstLine.find_last_not_of(L' ') + 1);
    EXPECT_EQ(firstLine,
              L"'" + file.wstring() + L"': " + std::to_wstring(trovix::testing_support::FullLength) + L" bytes");
    EXPECT_EQ(GetConsoleOutputCP(), codePage);
}

// What a pipe holds after `text` was written to it through the buffered output.
std::string ThroughAPipe(const std::string& text) {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, 1 << 16)) return "(no pipe)";
    {
        HandleSink sink(writeEnd);
        BufferedOutput out(sink);
        out << text;
        EXPECT_TRUE(out.Flush());
    }
    CloseHandle(writeEnd);
    std::string bytes(4096, '\0');
    DWORD read = 0;
    if (!ReadFile(readEnd, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
    CloseHandle(readEnd);
    bytes.resize(read);
    return bytes;
}

// The console's output code page (set by the test, as the user sets it with chcp or
// [Console]::OutputEncoding) and what a pipe then gets for PolishUtf8 and a letter outside it.
struct CodePageCase {
    const char* Name;
    UINT CodePage;
    std::string Expected;
};

const CodePageCase CodePageCases[] = {
    // Central European DOS, a Polish console's: ł is 0x88, ę is 0xA9.
    {"Polish852", 852, "C:\\Users\\Pawe\x88: Odmowa dost\xA9pu ?"},
    // US DOS has neither letter: "?", never the look-alike "l" or "e" of a best fit.
    {"UnitedStates437", 437, "C:\\Users\\Pawe?: Odmowa dost?pu ?"},
    {"Windows1250", 1250, "C:\\Users\\Pawe\xB3: Odmowa dost\xEApu ?"},
    {"Utf8", CP_UTF8, std::string(PolishUtf8) + " \xE6\x97\xA5"},
};

class PipeWithAConsole : public ConsoleScreen, public ::testing::WithParamInterface<CodePageCase> {};

TEST_P(PipeWithAConsole, GetsTheConsolesOutputCodePage) {
    const CodePageCase& c = GetParam();
    const UINT before = GetConsoleOutputCP();
    ASSERT_TRUE(SetConsoleOutputCP(c.CodePage)) << "error " << GetLastError();
    const std::string bytes = ThroughAPipe(std::string(PolishUtf8) + " \xE6\x97\xA5");  // U+65E5
    SetConsoleOutputCP(before);
    EXPECT_EQ(bytes, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(CodePages, PipeWithAConsole, ::testing::ValuesIn(CodePageCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A file is read by editors, which take UTF-8: the console's code page plays no part.
TEST_F(ConsoleScreen, AFileGetsTheUtf8BytesWhateverTheConsole) {
    const UINT before = GetConsoleOutputCP();
    ASSERT_TRUE(SetConsoleOutputCP(852));
    const trovix::testing_support::TempDir dir;
    const std::filesystem::path path = dir / "out.txt";
    {
        const HANDLE file =
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        {
            HandleSink sink(file);
            BufferedOutput out(sink);
            out << PolishUtf8;
            EXPECT_TRUE(out.Flush());
        }
        CloseHandle(file);
    }
    SetConsoleOutputCP(before);
    const auto bytes = trovix::testing_support::ReadFileBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), PolishUtf8);
}

// The built trovix-cli.exe with its standard output a pipe while it has a console, as under
// PowerShell or before cmd's "| findstr": the file's name in the console's code page.
TEST_F(ConsoleScreen, TrovixCliWritesTheConsolesCodePageToAPipe) {
    const trovix::testing_support::TempDir dir;
    const std::filesystem::path file = dir / L"Pawe\u0142 \u0105\u0119.wpc";
    trovix::testing_support::WriteFileBytes(file, trovix::testing_support::GameFile());
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherited, 1 << 16));
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    const UINT before = GetConsoleOutputCP();
    ASSERT_TRUE(SetConsoleOutputCP(852));
    const PROCESS_INFORMATION process = StartShow(file, writeEnd);
    const DWORD startError = GetLastError();
    CloseHandle(writeEnd);
    ASSERT_NE(process.hProcess, nullptr) << "error " << startError;
    std::string bytes;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(readEnd, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
    CloseHandle(readEnd);
    const DWORD status = ExitStatus(process);
    EXPECT_EQ(GetConsoleOutputCP(), 852u) << "the program changed the console's code page";
    SetConsoleOutputCP(before);
    EXPECT_EQ(status, 0u);

    std::string folder(dir.Path().string().size() * 2, '\0');  // the folder's name is ASCII
    folder.resize(static_cast<std::size_t>(WideCharToMultiByte(852, 0, dir.Path().c_str(), -1, folder.data(),
                                                               static_cast<int>(folder.size()), nullptr, nullptr) -
                                           1));
    const std::string firstLine = bytes.substr(0, bytes.find('\n'));
    EXPECT_EQ(firstLine, "'" + folder + "\\Pawe\x88 \xA5\xA9.wpc': " +
                             std::to_string(trovix::testing_support::FullLength) + " bytes")
        << bytes;
}

// With no console (a service, a program started detached) a pipe gets UTF-8.
TEST(RedirectedOutput, WithoutAConsoleAPipeGetsTheUtf8Bytes) {
    FreeConsole();  // the code page of a console would apply
    EXPECT_EQ(ThroughAPipe(std::string(PolishUtf8) + "\n"), std::string(PolishUtf8) + "\n");
}

// stderr's output writes a line as soon as it ends; until then it holds it.
TEST(RedirectedOutput, WithEachLineALineIsWrittenWhenItEnds) {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 1 << 16));
    const auto waiting = [&] {
        DWORD available = 0;
        return PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) ? available : DWORD{9999};
    };
    HandleSink sink(writeEnd);
    BufferedOutput err(sink, true);
    err << "trovix-cli: " << PolishUtf8;
    EXPECT_EQ(waiting(), 0u);
    err << "\n";
    EXPECT_EQ(waiting(), std::string(PolishUtf8).size() + 13);
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
}

// stdout and stderr in one file: what stdout holds goes out before each line of stderr, so the
// lines keep the order they were written in.
TEST(RedirectedOutput, BothInOneFileKeepTheirOrder) {
    trovix::testing_support::TempDir dir;
    const auto path = dir.Path() / "both.txt";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    {
        HandleSink sink(file);
        BufferedOutput out(sink);
        BufferedOutput err(sink, true, &out);
        out << "1 out\n2 out\n";
        err << "3 err\n";
        out << "4 out\n";
        err << "5 err, ";
        out << "6 out\n";
        err << "and its end\n";
        EXPECT_TRUE(out.Flush());
    }
    CloseHandle(file);
    const auto bytes = trovix::testing_support::ReadFileBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "1 out\n2 out\n3 err\n4 out\n6 out\n5 err, and its end\n");
}

TEST(RedirectedOutput, AFailedWriteFailsTheFlushWithTheSystemsCode) {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    CloseHandle(readEnd);  // nobody reads: a write fails with ERROR_NO_DATA
    HandleSink sink(writeEnd);
    BufferedOutput out(sink);
    out << PolishUtf8;
    EXPECT_FALSE(out.Flush());
    EXPECT_EQ(out.SystemCode(), static_cast<std::uint32_t>(ERROR_NO_DATA));
    out << "more";
    EXPECT_FALSE(out.Flush()) << "a later write reached a pipe nobody reads";
    CloseHandle(writeEnd);
}

}  // namespace
