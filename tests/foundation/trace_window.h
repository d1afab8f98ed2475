// An edit control of the test's own, on a thread of its own that pumps its messages (the
// writer's sends wait for that thread), and published as the trace window if asked. The
// property is removed and the window destroyed when the object goes.
#ifndef VEXTOR_TESTS_FOUNDATION_TRACE_WINDOW_H
#define VEXTOR_TESTS_FOUNDATION_TRACE_WINDOW_H

#include <string>
#include <thread>

#include "foundation/win32.h"

class TraceWindow {
public:
    enum class Visibility { Shown, Hidden };

    explicit TraceWindow(Visibility visibility = Visibility::Shown);
    ~TraceWindow();
    TraceWindow(const TraceWindow&) = delete;
    TraceWindow& operator=(const TraceWindow&) = delete;

    HWND Handle() const { return window_; }
    // Stores the window as the desktop window's "SCROLLED_TEXT" property.
    void Publish();

    std::wstring Text() const;
    void SetText(const std::wstring& text);
    void SetLimit(UINT units);
    void Select(int from, int to);
    // Scrolls so that `line` (from 0) is the first visible one.
    void ScrollTo(int line);
    int FirstVisibleLine() const;

private:
    void Pump(Visibility visibility);

    std::thread thread_;
    HWND window_ = nullptr;
    DWORD threadId_ = 0;
    bool published_ = false;
};

// The property the writer reads, as the test sees it.
HWND PublishedTraceWindow();

#endif
