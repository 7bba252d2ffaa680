#pragma once
// Shared by the window tests: the real MainWindow created and shown as the program does it, a pump
// that handles messages exactly as the program's loop, real key presses, and client-area pixels.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "main_window.h"
#include "message_loop.h"
#include "window_probe.h"

namespace trovix::testing_support {

// Handles every waiting message as the program's loop does; stops early when `done` says so
// about a handled message. False when `done` was given and never said so before the deadline.
inline bool Pump(MainWindow& window, const std::function<bool(const MSG&)>& done = nullptr,
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) continue;
            const MSG seen = message;
            ProcessMessage(window, message);
            if (done && done(seen)) return true;
        }
        if (!done) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// Handles what is left in the queue, the WM_QUIT a closed window posts included, so that it ends
// no later message loop (a message box's, say) of the test's process.
inline void HandleLeftMessages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Presses and releases a key through the system's input queue (with Shift held if asked), and
// waits until the window has handled the release.
inline void PressKey(MainWindow& window, WORD key, bool shift = false) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (shift) add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (shift) add(VK_SHIFT, true);
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
    const WORD last = shift ? VK_SHIFT : key;
    ASSERT_TRUE(Pump(window, [&](const MSG& m) {
        return (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) && m.wParam == last;
    })) << "the key release never arrived";
}

// The width and height of an icon's colour bitmap: its real size, before any scaling.
inline SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {0, 0};
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {colour.bmWidth, colour.bmHeight};
}

// The window created and shown as wWinMain does, with the keyboard focus in its window.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = MainWindow::Create(GetModuleHandleW(nullptr));
        ASSERT_TRUE(window_) << "MainWindow not created, error " << GetLastError();
        window_->Show(SW_SHOWNORMAL);
        SetForegroundWindow(window_->Handle());
        Pump(*window_);
    }
    void TearDown() override {
        window_.reset();
        HandleLeftMessages();
    }
    MainWindow& window() { return *window_; }
    WindowProbe probe() const { return WindowProbe(*window_); }

    std::unique_ptr<MainWindow> window_;
};

// A copy of the client area's pixels as the screen shows them (children included).
class ClientPixels {
public:
    explicit ClientPixels(HWND window) {
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT client{};
        GetClientRect(window, &client);
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HDC screen = GetDC(window);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        pixels_.assign(pixels, pixels + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        SelectObject(memory, previous);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(window, screen);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }

    // As a COLORREF (0x00BBGGRR).
    std::uint32_t At(int x, int y) const {
        const std::uint32_t bgr =
            pixels_.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x));
        return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    }

    int Count(const RECT& rect, std::uint32_t colour) const {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) count += At(x, y) == colour ? 1 : 0;
        }
        return count;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace trovix::testing_support
