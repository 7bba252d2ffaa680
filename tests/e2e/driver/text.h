// UTF-8 <-> UTF-16 and the driver's line-oriented output.
#pragma once

#include <string>
#include <string_view>

namespace e2e {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// Makes a caption fit one tab-separated field: backslash, tab, CR and LF become \\, \t, \r, \n.
std::string EscapeField(std::wstring_view text);

// Writes UTF-8 bytes as they are (no CRLF translation), so Linux scripts read clean lines.
void WriteOut(std::string_view utf8);
void WriteErr(std::string_view utf8);

}  // namespace e2e
