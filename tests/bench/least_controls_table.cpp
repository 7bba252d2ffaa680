// Prints, as C, the window's windowed controls from its control table (kind, caption, place,
// parent, font, initial state) and the fonts they ask for, for scripts/bench's least program with
// the same controls (least_controls.c), so it follows the table without reading its source.
#include <cstdio>
#include <string>

#include "control_table.h"
#include "font_request.h"

namespace {

// A C wide string literal: printable ASCII as it is, anything else as an escape that cannot run
// into the next character.
std::string CLiteral(const wchar_t* text) {
    std::string literal = "L\"";
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        const auto code = static_cast<unsigned>(*c);
        char escape[16];
        if (code == '"' || code == '\\') {
            literal += '\\';
            literal += static_cast<char>(code);
        } else if (code >= 0x20 && code < 0x7F) {
            literal += static_cast<char>(code);
        } else if (code < 0xA0) {
            std::snprintf(escape, sizeof escape, "\\%03o", code);
            literal += escape;
        } else {
            std::snprintf(escape, sizeof escape, "\\u%04X", code);
            literal += escape;
        }
    }
    return literal + "\"";
}

const char* KindName(trovix::ControlKind kind) {
    switch (kind) {
    case trovix::ControlKind::PushButton: return "LEAST_PUSH_BUTTON";
    case trovix::ControlKind::OptionButton: return "LEAST_OPTION_BUTTON";
    case trovix::ControlKind::CheckBox: return "LEAST_CHECK_BOX";
    case trovix::ControlKind::Frame: return "LEAST_FRAME";
    case trovix::ControlKind::Label:
    case trovix::ControlKind::Line: break;
    }
    return nullptr;
}

}  // namespace

int main() {
    using namespace trovix;
    std::printf("/* Made by least_controls_table from the window's control table. */\n");
    std::printf("#define LEAST_CLIENT_WIDTH_TWIPS %d\n#define LEAST_CLIENT_HEIGHT_TWIPS %d\n", ClientWidthTwips,
                ClientHeightTwips);
    std::printf("static const struct LeastFont LEAST_FONTS[] = {\n");
    for (const FontRole role : {FontRole::Default, FontRole::Heading, FontRole::Description}) {
        const FontRequest font = RequestedFont(role);
        std::printf("    {%s, %d, %d, %d},\n", CLiteral(font.Face).c_str(), font.Centipoints, font.Bold ? 1 : 0,
                    font.Charset);
    }
    std::printf("};\nstatic const struct LeastControl LEAST_CONTROLS[] = {\n");
    for (const ControlSpec& spec : ControlTable()) {
        const char* kind = KindName(spec.Kind);
        if (kind == nullptr) continue;  // painted by the window, no control of its own
        std::printf("    {%d, %d, %s, %s, {%d, %d, %d, %d}, %d, %d, %d, %d, %d},\n", static_cast<int>(spec.Id),
                    static_cast<int>(spec.Parent), kind, CLiteral(CaptionOf(spec)).c_str(), spec.Place.Left,
                    spec.Place.Top, spec.Place.Width, spec.Place.Height, static_cast<int>(spec.Font),
                    spec.Visible ? 1 : 0, spec.Enabled ? 1 : 0, spec.Checked ? 1 : 0,
                    spec.Id == OptionGroup().front() ? 1 : 0);
    }
    std::printf("};\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
}
