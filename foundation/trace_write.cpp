// TraceWrite: formats one text and appends it to the published trace window, under a lock
// that serialises the writers of this process.
#include "foundation/trace_write.h"

#include <cstdarg>
#include <cstdint>
#include <cwchar>

#include "foundation/critical_section.h"

namespace Nuvo {

namespace {

constexpr std::size_t kLineUnits = 1024;  // 1023 units of text and the terminator
constexpr wchar_t kTraceWindowProperty[] = L"SCROLLED_TEXT";

// The published edit control, if it exists and can be seen; looked up at every call, so that
// a window published, replaced or closed since the last call is honoured.
HWND FindTraceWindow() {
    HWND window = static_cast<HWND>(GetPropW(GetDesktopWindow(), kTraceWindowProperty));
    if (window == nullptr || !IsWindow(window) || !IsWindowVisible(window)) return nullptr;
    return window;
}

std::uint32_t TextLength(HWND window) {
    return static_cast<std::uint32_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

// Deletes everything above the first visible line; answers the new text length.
std::uint32_t TrimAboveFirstVisibleLine(HWND window) {
    const LRESULT line = SendMessageA(window, EM_GETFIRSTVISIBLELINE, 0, 0);
    const LRESULT start = SendMessageA(window, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    SendMessageW(window, EM_SETSEL, 0, start);
    SendMessageW(window, WM_CLEAR, 0, 0);
    return TextLength(window);
}

}  // namespace

void TraceWrite(const wchar_t* format, ...) {
    // Made at the first call, exactly once even when threads make theirs together; destroyed
    // with the other statics when the library is unloaded.
    static CriticalSection lock;
    CriticalSectionLock guard(lock);

    // Longer output is cut after 1023 units; the zeroed last unit stays its terminator.
    wchar_t line[kLineUnits] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vswprintf(line, kLineUnits, format, arguments);
    va_end(arguments);
    line[kLineUnits - 1] = L'\0';

    HWND window = FindTraceWindow();
    if (window == nullptr) return;

    std::uint32_t current = TextLength(window);
    const auto limit = static_cast<std::uint32_t>(SendMessageW(window, EM_GETLIMITTEXT, 0, 0));
    const auto length = static_cast<std::uint32_t>(std::wcslen(line));
    // Near its limit the control would cut the new text; what has scrolled out of sight goes
    // first. If that is not enough the control still cuts, as it would anyway.
    if (current + length >= limit) current = TrimAboveFirstVisibleLine(window);

    // The user may have moved the caret or selected text: append after everything.
    SendMessageW(window, EM_SETSEL, current, current);
    SendMessageW(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line));
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
}

}  // namespace Nuvo
