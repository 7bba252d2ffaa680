#include "utf8_system_error_text.h"

#include "system_error_text.h"

#ifdef _WIN32
#include "number_text.h"
#include "path_text.h"
#endif

namespace trovix::cli {

#ifdef _WIN32
std::string Utf8SystemErrorText(std::uint32_t code) {
    std::wstring text = SystemErrorText(code);
    // System messages end in a full stop; the caller goes on with its own punctuation.
    while (!text.empty() && text.back() == L'.') text.pop_back();
    if (text.empty()) return "system error " + DecimalText(code);
    return Utf8FromWide(text) + " (error " + DecimalText(code) + ")";
}
#else
std::string Utf8SystemErrorText(std::uint32_t code) { return SystemErrorText(code); }
#endif

}  // namespace trovix::cli
