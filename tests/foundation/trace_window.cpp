// The test's trace window: creation, publication and the edit-control messages tests use.
#include "tests/foundation/trace_window.h"

#include <gtest/gtest.h>

#include <future>

namespace {

// Starts a thread that creates an edit control and serves its messages, while the constructor
// waits on a future for the handle. The text, selection and scroll methods use SendMessageW, so
// each returns once the control's thread has answered. The destructor withdraws the property
// first, then posts WM_QUIT to end the loop, then joins.
constexpr wchar_t kProperty[] = L"SCROLLED_TEXT";

}  // namespace

TraceWindow::TraceWindow(Visibility visibility) {
    std::promise<HWND> created;
    std::future<HWND> window = created.get_future();
    thread_ = std::thread([this, visibility, &created] {
        // A popup, which Wine does not hand to a window manager: destroying a managed window
        // without one waits two seconds for it.
        const DWORD style = WS_POPUP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
        HWND edit = CreateWindowExW(0, L"EDIT", L"", style, 0, 0, 400, 200, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        // Shown without activation: the tests need it visible, not focused.
        if (edit != nullptr && visibility == Visibility::Shown) ShowWindow(edit, SW_SHOWNA);
        // Stored before set_value, so the id is in place once the constructor's wait ends; the
        // destructor posts WM_QUIT to it.
        threadId_ = GetCurrentThreadId();
        created.set_value(edit);
        if (edit == nullptr) return;
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Done here because only the thread that created a window can destroy it.
        DestroyWindow(edit);
    });
    window_ = window.get();
    if (window_ == nullptr) ADD_FAILURE() << "no edit control (is there a display?)";
}

TraceWindow::~TraceWindow() {
    if (published_) RemovePropW(GetDesktopWindow(), kProperty);
    if (window_ != nullptr) PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
}

void TraceWindow::Publish() {
    // A failed ASSERT_TRUE returns at once, leaving published_ false, so the destructor removes
    // only a property set here.
    ASSERT_TRUE(SetPropW(GetDesktopWindow(), kProperty, window_));
    published_ = true;
}

std::wstring TraceWindow::Text() const {
    const auto length = SendMessageW(window_, WM_GETTEXTLENGTH, 0, 0);
    // WM_GETTEXT counts the terminator in its buffer size but not in its result: "abc" needs 4
    // units and returns 3.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        SendMessageW(window_, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

void TraceWindow::SetText(const std::wstring& text) {
    SendMessageW(window_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TraceWindow::SetLimit(UINT units) { SendMessageW(window_, EM_SETLIMITTEXT, units, 0); }

void TraceWindow::Select(int from, int to) { SendMessageW(window_, EM_SETSEL, from, to); }

void TraceWindow::ScrollTo(int line) {
    SendMessageW(window_, EM_LINESCROLL, 0, line - FirstVisibleLine());
}

int TraceWindow::FirstVisibleLine() const {
    return static_cast<int>(SendMessageW(window_, EM_GETFIRSTVISIBLELINE, 0, 0));
}

HWND PublishedTraceWindow() { return static_cast<HWND>(GetPropW(GetDesktopWindow(), kProperty)); }
