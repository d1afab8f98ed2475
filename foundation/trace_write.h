// Appends formatted wide text to the trace window, an edit control that another program may
// publish on the desktop window; without a visible one it writes nothing.
#ifndef VEXTOR_FOUNDATION_TRACE_WRITE_H
#define VEXTOR_FOUNDATION_TRACE_WRITE_H

namespace Nuvo {

// Wide printf conventions (%ls for wide arguments); at most 1023 units reach the window.
void TraceWrite(const wchar_t* format, ...);

}  // namespace Nuvo

#endif
