#include "main_window.h"

#include <algorithm>
#include <stdexcept>

#include "dpi.h"
#include "elevated_drops.h"
#include "message_box.h"
#include "messages.h"
#include "resource.h"
#include "screen_colour.h"
#include "selection_rules.h"
#include "start_steps.h"
#include "window_class.h"

namespace trovix {
namespace {

constexpr wchar_t MainWindowClassName[] = L"TrovixMainWindow";
constexpr DWORD MainWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// Files can be dropped on it, as on any Windows program that opens files.
constexpr DWORD MainWindowExStyle = WS_EX_ACCEPTFILES;
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4  // Windows 10 1703; the headers give it for newer targets only
#endif

DWORD ChildStyle(const ControlSpec& spec) {
    DWORD style = WS_CHILD;
    if (spec.Visible) style |= WS_VISIBLE;
    if (!spec.Enabled) style |= WS_DISABLED;
    switch (spec.Kind) {
    case ControlKind::PushButton: return style | WS_TABSTOP | BS_PUSHBUTTON;
    // Plain radio buttons: the window keeps the group exclusive itself, because the group is not
    // contiguous in the stacking order that the dialog manager would walk.
    case ControlKind::OptionButton:
        return style | WS_TABSTOP | BS_RADIOBUTTON | (spec.Id == OptionGroup().front() ? WS_GROUP : 0);
    case ControlKind::CheckBox: return style | WS_TABSTOP | BS_AUTOCHECKBOX;
    case ControlKind::Frame: return style | WS_CLIPCHILDREN;
    case ControlKind::Label:
    case ControlKind::Line: break;
    }
    return style;
}

// The program's icon at its own size (LoadIcon would stretch it to 32 x 32), and at the size of a
// caption's icon, which the system would otherwise make from it for each window (under Wine a
// millisecond of the start). Loaded once: the window class keeps them for the program's life.
struct ProgramIcons {
    UniqueIcon Big;
    UniqueIcon Small;
};

const ProgramIcons& TheProgramIcons(HINSTANCE instance) {
    const auto load = [instance](int width, int height) {
        return UniqueIcon(static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(IDI_TROVIX), IMAGE_ICON, width, height, LR_DEFAULTCOLOR)));
    };
    static const ProgramIcons icons{load(0, 0), load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON))};
    return icons;
}

}  // namespace

MainWindow::MainWindow() {
    for (const ControlSpec& spec : ControlTable())
        controls_.push_back({.Spec = &spec, .Window = nullptr, .Caption = CaptionOf(spec), .Visible = spec.Visible});
    const std::span<const ControlId> stacking = Stacking();
    for (auto id = stacking.rbegin(); id != stacking.rend(); ++id) {
        if (IsPainted(ControlRow(*id).Kind)) paintOrder_.push_back(&State(*id));
    }
}

MainWindow::~MainWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
}

std::unique_ptr<MainWindow> MainWindow::Create(HINSTANCE instance) {
    const ProgramIcons& icons = TheProgramIcons(instance);
    if (!RegisterWindowClass(instance, &MainWindow::WindowProc, MainWindowClassName, icons.Big.get(),
                             icons.Small.get()) ||
        !RegisterFileFrameClass(instance))
        return nullptr;
    std::unique_ptr<MainWindow> created(new MainWindow());
    MarkStartStep("classes");

    const UINT systemDpi = WindowDpi(nullptr);
    const RECT outer = OuterRectForClient(
        {0, 0, TwipsToPixels(ClientWidthTwips, systemDpi), TwipsToPixels(ClientHeightTwips, systemDpi)},
        MainWindowStyle, MainWindowExStyle, systemDpi);
    // Both coordinates CW_USEDEFAULT: with x alone, y would be taken as the show command.
    CreateWindowExW(MainWindowExStyle, MainWindowClassName, MainWindowCaption, MainWindowStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance,
                    created.get());
    if (created->window_ == nullptr) return nullptr;
    MarkStartStep("main-window");
    // Without this an elevated window never sees a file dropped from Explorer. Should the system
    // refuse, the dialog and the program's argument still load a file.
    AllowDropsIntoElevatedWindow(created->window_);

    MarkStartStep("drop-filter");
    created->dpi_ = WindowDpi(created->window_);
    created->fonts_ = FontSet(created->dpi_);
    MarkStartStep("fonts");
    if (!created->CreateControls(instance)) {
        const DWORD error = GetLastError();
        created.reset();
        SetLastError(error);
        return nullptr;
    }
    MarkStartStep("controls");
    // The controls were made in their places and fonts, and the window at its size for the
    // system's DPI: only a window that came out at another DPI is laid out and sized again.
    if (created->dpi_ != systemDpi) created->LayOut();
    created->ResizeToClient(std::nullopt, created->dpi_ != systemDpi);
    MarkStartStep("size");
    return created;
}

bool MainWindow::CreateControls(HINSTANCE instance) {
    // The window's own controls front to back, then those inside the frame (which exists by then).
    // The system puts each new child window at the bottom of its siblings, so they come out
    // stacked as the table says, the first on top.
    std::vector<ControlState*> order;
    for (const ControlId id : Stacking()) {
        if (!IsPainted(ControlRow(id).Kind)) order.push_back(&State(id));
    }
    for (ControlState& control : controls_) {
        if (!IsPainted(control.Spec->Kind) && control.Spec->Parent != ControlId::None) order.push_back(&control);
    }

    for (ControlState* control : order) {
        const ControlSpec& spec = *control->Spec;
        const HWND parent = spec.Parent == ControlId::None ? window_ : State(spec.Parent).Window;
        const bool frame = spec.Kind == ControlKind::Frame;
        // The frame is painted by this window.
        void* const creationParameter = frame ? this : nullptr;
        // Made in its place and given its font at once, as LayOut would place it and set it.
        const RECT rect = PixelRect(spec.Place);
        control->Window =
            CreateWindowExW(0, frame ? FileFrameClassName : L"BUTTON", control->Caption.c_str(), ChildStyle(spec),
                            rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.Id)), instance, creationParameter);
        if (control->Window == nullptr) return false;
        SendMessageW(control->Window, WM_SETFONT, reinterpret_cast<WPARAM>(Font(spec.Id)), FALSE);
        if (spec.Kind == ControlKind::OptionButton || spec.Kind == ControlKind::CheckBox) {
            SendMessageW(control->Window, BM_SETCHECK, spec.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return true;
}

RECT MainWindow::PixelRect(const TwipsRect& place) const {
    // Both edges scaled, so controls sharing an edge in twips share it in pixels at any DPI.
    return {TwipsToPixels(place.Left, dpi_), TwipsToPixels(place.Top, dpi_),
            TwipsToPixels(place.Left + place.Width, dpi_), TwipsToPixels(place.Top + place.Height, dpi_)};
}

void MainWindow::LayOut() {
    for (const ControlState& control : controls_) {
        if (control.Window == nullptr) continue;
        const RECT rect = PixelRect(control.Spec->Place);
        SetWindowPos(control.Window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control.Window, WM_SETFONT, reinterpret_cast<WPARAM>(Font(control.Spec->Id)), FALSE);
    }
    InvalidateRect(window_, nullptr, TRUE);
}

// The window's size for its client area at `dpi`. Also the answer to WM_GETDPISCALEDSIZE: the
// size the window will have at the new DPI, so that Windows places it where it will fit (a
// window dragged to a monitor of another DPI otherwise jumps).
SIZE MainWindow::OuterSizeAt(UINT dpi) const {
    const RECT client{0, 0, TwipsToPixels(ClientWidthTwips, dpi), TwipsToPixels(ClientHeightTwips, dpi)};
    const RECT outer = OuterRectForClient(client, MainWindowStyle, MainWindowExStyle, dpi);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

void MainWindow::ResizeToClient(std::optional<POINT> topLeft, bool resize) {
    const int width = TwipsToPixels(ClientWidthTwips, dpi_);
    const int height = TwipsToPixels(ClientHeightTwips, dpi_);
    if (resize) {
        const SIZE outer = OuterSizeAt(dpi_);
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (topLeft ? 0 : SWP_NOMOVE);
        const POINT origin = topLeft.value_or(POINT{0, 0});
        SetWindowPos(window_, nullptr, origin.x, origin.y, outer.cx, outer.cy, flags);
    }

    // The frame the system really draws may differ from the computed one (e.g. a frame not
    // scaled for this DPI): correct by what the client area came out as.
    RECT client{};
    GetClientRect(window_, &client);
    if (client.right != width || client.bottom != height) {
        RECT window{};
        GetWindowRect(window_, &window);
        SetWindowPos(window_, nullptr, 0, 0, window.right - window.left + width - client.right,
                     window.bottom - window.top + height - client.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }
}

void MainWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    // The new fonts are handed to the controls before the old ones go, when `old` does.
    const FontSet old = std::exchange(fonts_, FontSet(dpi));
    LayOut();
    ResizeToClient(POINT{suggested.left, suggested.top});
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    MarkStartStep("shown");
    UpdateWindow(window_);
    if (HWND first = FirstTabStop()) FocusWithoutClick(first);
    MarkStartStep("painted");
    EndStartSteps();
}

// --- Control state --------------------------------------------------------------------------

MainWindow::ControlState& MainWindow::State(ControlId id) {
    return const_cast<ControlState&>(std::as_const(*this).State(id));
}

const MainWindow::ControlState& MainWindow::State(ControlId id) const {
    const auto state = std::ranges::find(controls_, id, [](const ControlState& c) { return c.Spec->Id; });
    if (state == controls_.end()) throw std::out_of_range("no control with this ID");
    return *state;
}

MainWindow::ControlState* MainWindow::StateOfWindow(HWND control) {
    const auto state = std::ranges::find(controls_, control, &ControlState::Window);
    return control != nullptr && state != controls_.end() ? &*state : nullptr;
}

HWND MainWindow::Control(ControlId id) const { return State(id).Window; }

void MainWindow::SetEnabled(ControlId id, bool enabled) {
    if (HWND control = State(id).Window) EnableWindow(control, enabled);
}

MainWindow::PaintedControl MainWindow::Painted(ControlId id) const {
    const ControlState& control = State(id);
    return {.Caption = control.Caption,
            .Visible = control.Visible,
            .Font = Font(id),
            .Rect = PixelRect(control.Spec->Place)};
}

void MainWindow::SetVisible(ControlId id, bool visible) {
    ControlState& control = State(id);
    if (control.Window != nullptr) {
        ShowWindow(control.Window, visible ? SW_SHOWNA : SW_HIDE);
        return;
    }
    if (control.Visible == visible) return;
    control.Visible = visible;
    InvalidatePainted(control);
}

bool MainWindow::IsChecked(ControlId id) const {
    HWND control = State(id).Window;
    return control != nullptr && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::SetChecked(ControlId id, bool checked) {
    const ControlState& control = State(id);
    if (control.Window == nullptr) return;
    if (control.Spec->Kind == ControlKind::OptionButton && checked) {
        for (ControlId other : OptionGroup()) {
            if (other != id) SendMessageW(State(other).Window, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
    SendMessageW(control.Window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void MainWindow::SetCaption(ControlId id, std::wstring caption) {
    ControlState& control = State(id);
    control.Caption = std::move(caption);
    if (control.Window != nullptr) {
        SetWindowTextW(control.Window, control.Caption.c_str());
        InvalidateRect(control.Window, nullptr, TRUE);
    } else {
        InvalidatePainted(control);
    }
}

void MainWindow::InvalidatePainted(const ControlState& control) {
    if (window_ == nullptr) return;
    // The whole stack under the rectangle is repainted, so overlapping labels keep their order.
    const RECT rect = PixelRect(control.Spec->Place);
    InvalidateRect(window_, &rect, TRUE);
}

// --- Messages -------------------------------------------------------------------------------

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        for (ControlState& control : self->controls_) control.Window = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Only a failure to allocate is expected here; report it instead of letting it unwind
        // through the system's code.
        ShowMessage(window, UnexpectedFailureMessage, BoxIcon::Error);
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;  // WM_PAINT fills everything
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        Paint(dc);
        EndPaint(window_, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        if (auto brush = OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) return *brush;
        break;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
            // Any program may post a click report: one that names no control of this window, or
            // another control than the one it comes from, is no click.
            const ControlState* from = StateOfWindow(reinterpret_cast<HWND>(lParam));
            if (from != nullptr && static_cast<WORD>(from->Spec->Id) == LOWORD(wParam)) OnClicked(from->Spec->Id);
            return 0;
        }
        break;
    case WM_SYSCOLORCHANGE:
        brushes_.clear();
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    case WM_DROPFILES: OnFilesDropped(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_DPICHANGED: OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_GETDPISCALEDSIZE: *reinterpret_cast<SIZE*>(lParam) = OuterSizeAt(static_cast<UINT>(wParam)); return TRUE;
    case WM_ACTIVATE: OnActivate(wParam); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// The focus leaves with the window and comes back to the same control, as in a dialog.
void MainWindow::OnActivate(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        savedFocus_ = focus != nullptr && IsChild(window_, focus) ? focus : nullptr;
    } else if (!HIWORD(wParam)) {  // not minimized
        HWND restore = savedFocus_ != nullptr && IsWindowEnabled(savedFocus_) ? savedFocus_ : FirstTabStop();
        if (restore != nullptr) FocusWithoutClick(restore);
    }
}

std::optional<LRESULT> MainWindow::OnControlColour(HDC dc, HWND control) {
    const ControlState* state = StateOfWindow(control);
    if (state == nullptr || !state->Spec->Back) return std::nullopt;  // push buttons: system colours
    const COLORREF back = ResolveOleColour(*state->Spec->Back);
    SetBkColor(dc, back);
    if (state->Spec->Text) SetTextColor(dc, ResolveOleColour(*state->Spec->Text));
    return reinterpret_cast<LRESULT>(BrushFor(back));
}

HBRUSH MainWindow::BrushFor(COLORREF colour) {
    const auto cached = std::ranges::find(brushes_, colour, &std::pair<COLORREF, UniqueBrush>::first);
    if (cached != brushes_.end()) return cached->second.get();
    brushes_.emplace_back(colour, UniqueBrush(CreateSolidBrush(colour)));
    return brushes_.back().second.get();
}

void MainWindow::SelectOption(ControlId option) {
    SetChecked(option, true);
    OnPackSelected(*this, option);
}

void MainWindow::OnClicked(ControlId id) {
    HWND control = Control(id);
    // A disabled control takes no clicks (Wine still reports BM_CLICK on a disabled button).
    if (control == nullptr || !IsWindowEnabled(control)) return;
    switch (ControlRow(id).Kind) {
    case ControlKind::PushButton:
        switch (id) {
        case ControlId::LoadButton: OnLoadClicked(); break;
        case ControlId::SaveButton: OnSaveClicked(); break;
        case ControlId::AboutButton: OnAboutClicked(); break;
        default: break;
        }
        break;
    case ControlKind::OptionButton:
        if (movingFocus_) break;  // the option only received the focus
        SelectOption(id);
        break;
    case ControlKind::CheckBox: OnColourBoxClicked(*this, id); break;
    case ControlKind::Frame:
    case ControlKind::Label:
    case ControlKind::Line: break;
    }
}

}  // namespace trovix
