#include "form1.h"

#include <algorithm>
#include <stdexcept>

#include "dpi.h"
#include "message_box.h"
#include "resource.h"

namespace trovix {
namespace {

constexpr wchar_t Form1ClassName[] = L"TrovixForm1";
constexpr wchar_t FrameClassName[] = L"TrovixFrame";
constexpr DWORD Form1Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD Form1ExStyle = 0;

// A small dialog font with the Polish letters, and the two faces the labels ask for.
constexpr wchar_t DefaultFontFace[] = L"Tahoma";
constexpr int DefaultFontCentipoints = 800;
constexpr int LabelFontCentipoints = 975;

bool RegisterWindowClasses(HINSTANCE instance, WNDPROC formProc, WNDPROC frameProc) {
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof formClass;
    formClass.lpfnWndProc = formProc;
    formClass.hInstance = instance;
    formClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    formClass.lpszClassName = Form1ClassName;
    if (!RegisterClassExW(&formClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    WNDCLASSEXW frameClass = formClass;
    frameClass.lpfnWndProc = frameProc;
    frameClass.lpszClassName = FrameClassName;
    return RegisterClassExW(&frameClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

DWORD ChildStyle(const ControlSpec& spec) {
    DWORD style = WS_CHILD;
    if (spec.Visible) style |= WS_VISIBLE;
    if (!spec.Enabled) style |= WS_DISABLED;
    switch (spec.Kind) {
    case ControlKind::PushButton: return style | WS_TABSTOP | BS_PUSHBUTTON;
    // Plain radio buttons: the form keeps the group exclusive itself, because the group is not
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

UniqueFont MakeFont(const wchar_t* face, int centipoints, LONG weight, BYTE charset, UINT dpi) {
    LOGFONTW font{};
    font.lfHeight = FontHeightForCentipoints(centipoints, dpi);
    font.lfWeight = weight;
    font.lfCharSet = charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;  // the mapper's hint when the face is missing
    wcsncpy_s(font.lfFaceName, face, _TRUNCATE);
    return UniqueFont(CreateFontIndirectW(&font));
}

}  // namespace

Form1::Form1(OnClose onClose) : onClose_(onClose) {
    for (const ControlSpec& spec : ControlTable()) {
        controls_.push_back({&spec, nullptr, spec.Caption, spec.Text, spec.Visible});
    }
    for (const ControlState& control : controls_) {
        if (IsPainted(control.Spec->Kind)) paintOrder_.push_back(&control);
    }
    std::ranges::sort(paintOrder_, std::greater{}, [](const ControlState* c) { return c->Spec->StackRank; });
}

Form1::~Form1() {
    if (window_ != nullptr) DestroyWindow(window_);
}

std::unique_ptr<Form1> Form1::Create(HINSTANCE instance, OnClose onClose) {
    if (!RegisterWindowClasses(instance, &Form1::WindowProc, &Form1::FrameProc)) return nullptr;
    std::unique_ptr<Form1> form(new Form1(onClose));

    const UINT systemDpi = WindowDpi(nullptr);
    const RECT outer = OuterRectForClient(
        {0, 0, TwipsToPixels(Form1ClientWidthTwips, systemDpi), TwipsToPixels(Form1ClientHeightTwips, systemDpi)},
        Form1Style, Form1ExStyle, systemDpi);
    // Both coordinates CW_USEDEFAULT: with x alone, y would be taken as the show command.
    CreateWindowExW(Form1ExStyle, Form1ClassName, Form1Caption, Form1Style, CW_USEDEFAULT, CW_USEDEFAULT,
                    outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, form.get());
    if (form->window_ == nullptr) return nullptr;

    form->dpi_ = WindowDpi(form->window_);
    form->CreateFonts();
    if (!form->CreateControls(instance)) {
        const DWORD error = GetLastError();
        form.reset();
        SetLastError(error);
        return nullptr;
    }
    form->ApplyStacking();
    form->LayOut();
    form->ResizeToClient(std::nullopt);

    // The icon at its own size (LoadIcon would stretch it to 32 x 32).
    form->icon_.reset(static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDI_TROVIX), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR)));
    if (form->icon_) {
        SendMessageW(form->window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(form->icon_.get()));
    }

    form->Load();
    return form;
}

bool Form1::CreateControls(HINSTANCE instance) {
    // Parents first: the frame exists before the buttons inside it.
    std::vector<ControlState*> order;
    for (ControlState& control : controls_) {
        if (!IsPainted(control.Spec->Kind)) order.push_back(&control);
    }
    std::ranges::stable_partition(order, [](const ControlState* c) { return c->Spec->Parent == ControlId::None; });

    for (ControlState* control : order) {
        const ControlSpec& spec = *control->Spec;
        const HWND parent = spec.Parent == ControlId::None ? window_ : State(spec.Parent).Window;
        const wchar_t* className = spec.Kind == ControlKind::Frame ? FrameClassName : L"BUTTON";
        control->Window = CreateWindowExW(0, className, spec.Caption, ChildStyle(spec), 0, 0, 0, 0, parent,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.Id)), instance, this);
        if (control->Window == nullptr) return false;
        if (spec.Kind == ControlKind::OptionButton || spec.Kind == ControlKind::CheckBox) {
            SendMessageW(control->Window, BM_SETCHECK, spec.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return true;
}

void Form1::ApplyStacking() {
    // Each control in turn goes to the bottom, so walking front to back leaves them in order.
    std::vector<const ControlState*> windowed;
    for (const ControlState& control : controls_) {
        if (control.Window != nullptr) windowed.push_back(&control);
    }
    std::ranges::sort(windowed, std::less{}, [](const ControlState* c) { return c->Spec->StackRank; });
    for (const ControlState* control : windowed) {
        SetWindowPos(control->Window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void Form1::Load() {
    for (const LoadColour& step : LoadColours()) SetTextColour(step.Label, step.Text);
}

void Form1::CreateFonts() {
    defaultFont_ = MakeFont(DefaultFontFace, DefaultFontCentipoints, FW_NORMAL, DEFAULT_CHARSET, dpi_);
    terminatorFont_ = MakeFont(L"Terminator Two", LabelFontCentipoints, FW_BOLD, ANSI_CHARSET, dpi_);
    sansSerifFont_ = MakeFont(L"MS Sans Serif", LabelFontCentipoints, FW_NORMAL, EASTEUROPE_CHARSET, dpi_);
}

HFONT Form1::Font(ControlId id) const {
    switch (State(id).Spec->Font) {
    case FontRole::TerminatorTwo: return terminatorFont_.get();
    case FontRole::MsSansSerif: return sansSerifFont_.get();
    case FontRole::Default: break;
    }
    return defaultFont_.get();
}

RECT Form1::PixelRect(const TwipsRect& place) const {
    // Both edges scaled, so controls sharing an edge in twips share it in pixels at any DPI.
    return {TwipsToPixels(place.Left, dpi_), TwipsToPixels(place.Top, dpi_),
            TwipsToPixels(place.Left + place.Width, dpi_), TwipsToPixels(place.Top + place.Height, dpi_)};
}

void Form1::LayOut() {
    for (const ControlState& control : controls_) {
        if (control.Window == nullptr) continue;
        const RECT rect = PixelRect(control.Spec->Place);
        SetWindowPos(control.Window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control.Window, WM_SETFONT, reinterpret_cast<WPARAM>(Font(control.Spec->Id)), FALSE);
    }
    InvalidateRect(window_, nullptr, TRUE);
}

void Form1::ResizeToClient(std::optional<POINT> topLeft) {
    const int width = TwipsToPixels(Form1ClientWidthTwips, dpi_);
    const int height = TwipsToPixels(Form1ClientHeightTwips, dpi_);
    RECT outer = OuterRectForClient({0, 0, width, height}, Form1Style, Form1ExStyle, dpi_);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (topLeft ? 0 : SWP_NOMOVE);
    const POINT origin = topLeft.value_or(POINT{0, 0});
    SetWindowPos(window_, nullptr, origin.x, origin.y, outer.right - outer.left, outer.bottom - outer.top, flags);

    // The frame the system really draws may differ from the computed one (e.g. a frame not
    // scaled for this DPI): correct by what the client area came out as.
    RECT client{};
    GetClientRect(window_, &client);
    if (client.right != width || client.bottom != height) {
        RECT window{};
        GetWindowRect(window_, &window);
        SetWindowPos(window_, nullptr, 0, 0, window.right - window.left + width - client.right,
                     window.bottom - window.top + height - client.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }
}

void Form1::OnDpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    CreateFonts();
    LayOut();
    ResizeToClient(POINT{suggested.left, suggested.top});
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Form1::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    if (HWND first = FirstTabStop()) FocusWithoutClick(first);
}

// --- Control state --------------------------------------------------------------------------

Form1::ControlState& Form1::State(ControlId id) {
    return const_cast<ControlState&>(std::as_const(*this).State(id));
}

const Form1::ControlState& Form1::State(ControlId id) const {
    const auto state = std::ranges::find(controls_, id, [](const ControlState& c) { return c.Spec->Id; });
    if (state == controls_.end()) throw std::out_of_range("no control with this ID");
    return *state;
}

Form1::ControlState* Form1::StateOfWindow(HWND control) {
    const auto state = std::ranges::find(controls_, control, &ControlState::Window);
    return control != nullptr && state != controls_.end() ? &*state : nullptr;
}

HWND Form1::Control(ControlId id) const { return State(id).Window; }

bool Form1::IsEnabled(ControlId id) const {
    const ControlState& control = State(id);
    return control.Window == nullptr || IsWindowEnabled(control.Window);
}

void Form1::SetEnabled(ControlId id, bool enabled) {
    if (HWND control = State(id).Window) EnableWindow(control, enabled);
}

bool Form1::IsVisible(ControlId id) const {
    const ControlState& control = State(id);
    if (control.Window == nullptr) return control.Visible;
    return (GetWindowLongW(control.Window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Form1::SetVisible(ControlId id, bool visible) {
    ControlState& control = State(id);
    if (control.Window != nullptr) {
        ShowWindow(control.Window, visible ? SW_SHOWNA : SW_HIDE);
        return;
    }
    if (control.Visible == visible) return;
    control.Visible = visible;
    InvalidatePainted(control);
}

bool Form1::IsChecked(ControlId id) const {
    HWND control = State(id).Window;
    return control != nullptr && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Form1::SetChecked(ControlId id, bool checked) {
    const ControlState& control = State(id);
    if (control.Window == nullptr) return;
    if (control.Spec->Kind == ControlKind::OptionButton && checked) {
        for (ControlId other : OptionGroup()) {
            if (other != id) SendMessageW(State(other).Window, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
    SendMessageW(control.Window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

const std::wstring& Form1::Caption(ControlId id) const { return State(id).Caption; }

void Form1::SetCaption(ControlId id, std::wstring caption) {
    ControlState& control = State(id);
    control.Caption = std::move(caption);
    if (control.Window != nullptr) {
        SetWindowTextW(control.Window, control.Caption.c_str());
        InvalidateRect(control.Window, nullptr, TRUE);
    } else {
        InvalidatePainted(control);
    }
}

std::optional<OleColour> Form1::TextColour(ControlId id) const { return State(id).Text; }

void Form1::SetTextColour(ControlId id, OleColour colour) {
    ControlState& control = State(id);
    control.Text = colour;
    if (control.Window != nullptr) {
        InvalidateRect(control.Window, nullptr, TRUE);
    } else {
        InvalidatePainted(control);
    }
}

void Form1::InvalidatePainted(const ControlState& control) {
    if (window_ == nullptr) return;
    // The whole stack under the rectangle is repainted, so overlapping labels keep their order.
    const RECT rect = PixelRect(control.Spec->Place);
    InvalidateRect(window_, &rect, TRUE);
}

// --- Messages -------------------------------------------------------------------------------

LRESULT CALLBACK Form1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->window_ = nullptr;
        for (ControlState& control : form->controls_) control.Window = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return form->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Only a failure to allocate is expected here; report it instead of letting it unwind
        // through the system's code.
        ShowMessage(window, L"Wystąpił nieoczekiwany błąd programu (brak pamięci?). Zamknij inne programy i "
                            L"uruchom program ponownie.");
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK Form1::FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(frame, GWLP_USERDATA));
    if (form == nullptr) return DefWindowProcW(frame, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(frame, &paint);
        form->PaintFrame(frame, dc);
        EndPaint(frame, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: form->PaintFrame(frame, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_SETFONT: return 0;  // the frame's font follows the form's DPI
    case WM_GETFONT: return reinterpret_cast<LRESULT>(form->Font(ControlId::Frame1));
    // The frame only contains its buttons: their clicks and colours are the form's business.
    case WM_COMMAND:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: return SendMessageW(GetParent(frame), message, wParam, lParam);
    case WM_NCDESTROY: SetWindowLongPtrW(frame, GWLP_USERDATA, 0); break;
    default: break;
    }
    return DefWindowProcW(frame, message, wParam, lParam);
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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
            OnClicked(static_cast<ControlId>(LOWORD(wParam)));
            return 0;
        }
        break;
    case WM_SYSCOLORCHANGE:
        brushes_.clear();
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            savedFocus_ = focus != nullptr && IsChild(window_, focus) ? focus : nullptr;
        } else if (!HIWORD(wParam)) {  // not minimized
            HWND restore = savedFocus_ != nullptr && IsWindowEnabled(savedFocus_) ? savedFocus_ : FirstTabStop();
            if (restore != nullptr) FocusWithoutClick(restore);
        }
        return 0;
    case WM_DESTROY:
        if (onClose_ == OnClose::EndProgram) PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

std::optional<LRESULT> Form1::OnControlColour(HDC dc, HWND control) {
    const ControlState* state = StateOfWindow(control);
    if (state == nullptr || !state->Spec->Back) return std::nullopt;  // push buttons: system colours
    const COLORREF back = ResolveOleColour(*state->Spec->Back);
    SetBkColor(dc, back);
    if (state->Text) SetTextColor(dc, ResolveOleColour(*state->Text));
    return reinterpret_cast<LRESULT>(BrushFor(back));
}

HBRUSH Form1::BrushFor(COLORREF colour) {
    const auto cached = std::ranges::find(brushes_, colour, &std::pair<COLORREF, UniqueBrush>::first);
    if (cached != brushes_.end()) return cached->second.get();
    brushes_.emplace_back(colour, UniqueBrush(CreateSolidBrush(colour)));
    return brushes_.back().second.get();
}

void Form1::SelectOption(ControlId option) {
    SetChecked(option, true);
    OptionClick(option);
}

void Form1::OnClicked(ControlId id) {
    HWND control = Control(id);
    // A disabled control takes no clicks (Wine still reports BM_CLICK on a disabled button).
    if (control == nullptr || !IsWindowEnabled(control)) return;
    switch (ControlRow(id).Kind) {
    case ControlKind::PushButton:
        switch (id) {
        case ControlId::Command1: Command1_Click(); break;
        case ControlId::Command2: Command2_Click(); break;
        case ControlId::Command3: Command3_Click(); break;
        default: break;
        }
        break;
    case ControlKind::OptionButton:
        if (movingFocus_) break;  // the option only received the focus
        SelectOption(id);
        break;
    case ControlKind::CheckBox: CheckClick(id); break;
    case ControlKind::Frame:
    case ControlKind::Label:
    case ControlKind::Line: break;
    }
}

}  // namespace trovix
