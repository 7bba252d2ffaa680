/*
 * Converts text between UTF-8 and UTF-16 and writes the driver's output as raw bytes. EscapeField
 * works on UTF-16 and passes its result through Narrow, so what it returns can go straight into an
 * output line. Both output functions share one loop that writes to a standard handle.
 */
#include "text.h"

#include <windows.h>

namespace e2e {

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // The first call only measures, the second fills. With an explicit size no terminating null is
    // counted or written.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::string EscapeField(std::wstring_view text) {
    std::wstring escaped;
    for (const wchar_t c : text) {
        switch (c) {
        case L'\\': escaped += L"\\\\"; break;
        case L'\t': escaped += L"\\t"; break;
        case L'\r': escaped += L"\\r"; break;
        case L'\n': escaped += L"\\n"; break;
        default: escaped += c;
        }
    }
    return Narrow(escaped);
}

namespace {
void WriteAll(DWORD which, std::string_view bytes) {
    const HANDLE handle = GetStdHandle(which);
    while (!bytes.empty()) {
        DWORD written = 0;
        // A pipe may take only part of the bytes, so the loop goes on with the rest. Stopping at
        // zero written bytes keeps it from spinning forever; the caller is not told.
        if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0)
            return;
        bytes.remove_prefix(written);
    }
}
}  // namespace

void WriteOut(std::string_view utf8) { WriteAll(STD_OUTPUT_HANDLE, utf8); }
void WriteErr(std::string_view utf8) { WriteAll(STD_ERROR_HANDLE, utf8); }

}  // namespace e2e
