// Painting of MainWindow: the background, then the labels and lines from back to front (every windowed
// control lies above them), and the frame that holds the two file buttons.
#include "dpi.h"
#include "main_window.h"
#include "screen_colour.h"

namespace trovix {

void MainWindow::Paint(HDC dc) {
    RECT client{};
    GetClientRect(window_, &client);
    FillRect(dc, &client, BrushFor(ResolveOleColour(DarkBackColour)));
    for (const ControlState* control : paintOrder_) {
        if (!control->Visible) continue;
        if (control->Spec->Kind == ControlKind::Label) PaintLabel(dc, *control);
        if (control->Spec->Kind == ControlKind::Line) PaintLine(dc, *control);
    }
}

void MainWindow::PaintLabel(HDC dc, const ControlState& label) {
    // Opaque: the back colour fills the whole rectangle; the text wraps at words and is cut at
    // the bottom edge (DrawText clips to the rectangle).
    RECT rect = PixelRect(label.Spec->Place);
    FillRect(dc, &rect, BrushFor(ResolveOleColour(label.Spec->Back.value_or(DarkBackColour))));
    SelectedObject font(dc, Font(label.Spec->Id));
    SetTextColor(dc, ResolveOleColour(label.Spec->Text.value_or(HighlightTextColour)));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, label.Caption.c_str(), -1, &rect, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
}

void MainWindow::PaintLine(HDC dc, const ControlState& line) {
    // The lines are vertical: a bar of the line width centred on x, from y1 to y2.
    const TwipsRect& place = line.Spec->Place;
    const int width = ScalePixels(LineWidthPixels, dpi_);
    const int x = TwipsToPixels(place.Left, dpi_) - width / 2;
    const RECT bar{x, TwipsToPixels(place.Top, dpi_), x + width, TwipsToPixels(place.Top + place.Height, dpi_)};
    FillRect(dc, &bar, BrushFor(ResolveOleColour(line.Spec->Text.value_or(HighlightTextColour))));
}

void MainWindow::PaintFrame(HWND frame, HDC dc) {
    const ControlState& state = State(ControlId::FileFrame);
    RECT client{};
    GetClientRect(frame, &client);
    const HBRUSH back = BrushFor(ResolveOleColour(state.Spec->Back.value_or(DarkBackColour)));
    FillRect(dc, &client, back);

    SelectedObject font(dc, Font(ControlId::FileFrame));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT border = client;
    border.top = metrics.tmHeight / 2;  // the etched border runs through the middle of the caption
    DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);

    SIZE extent{};
    GetTextExtentPoint32W(dc, state.Caption.c_str(), static_cast<int>(state.Caption.size()), &extent);
    const int inset = ScalePixels(8, dpi_);
    const int margin = ScalePixels(2, dpi_);
    const RECT captionBack{inset - margin, 0, inset + extent.cx + margin, metrics.tmHeight};
    FillRect(dc, &captionBack, back);
    SetTextColor(dc, ResolveOleColour(state.Spec->Text.value_or(HighlightTextColour)));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, inset, 0, state.Caption.c_str(), static_cast<int>(state.Caption.size()));
}

}  // namespace trovix
