// What the Win32 path rules do to a name, as Wine applies them too: a dot that ends any name of
// a path is dropped, a space that ends the last one too; the last name, up to its first dot and
// without the spaces before it, is a device when it is one of the DOS device names.
#include "host/names/windows_names.h"

namespace vextor::scan {

namespace {

const wchar_t* const kDevices[] = {
    L"con",  L"prn",  L"aux",  L"nul",  L"com1", L"com2", L"com3",   L"com4",
    L"com5", L"com6", L"com7", L"com8", L"com9", L"lpt1", L"lpt2",   L"lpt3",
    L"lpt4", L"lpt5", L"lpt6", L"lpt7", L"lpt8", L"lpt9", L"conin$", L"conout$",
};

wchar_t Lower(wchar_t unit) { return unit >= L'A' && unit <= L'Z' ? unit - L'A' + L'a' : unit; }

bool IsDeviceName(const std::wstring& name) {
    std::wstring base = name.substr(0, name.find(L'.'));
    while (!base.empty() && base.back() == L' ') base.pop_back();
    for (wchar_t& unit : base) unit = Lower(unit);
    for (const wchar_t* device : kDevices) {
        if (base == device) return true;
    }
    return false;
}

}  // namespace

std::wstring WindowsNameProblem(const std::wstring& name, NamePlace place) {
    if (name.empty() || name == L"." || name == L"..") return std::wstring();
    if (name.find(L'\\') != std::wstring::npos)
        return L"a backslash in a name, which Windows reads as a separator";
    if (name.back() == L'.') return L"a name that ends in a dot, which Windows drops";
    if (place == NamePlace::Inner) return std::wstring();
    if (name.back() == L' ') return L"a name that ends in a space, which Windows drops";
    if (IsDeviceName(name)) return L"a Windows device name";
    return std::wstring();
}

}  // namespace vextor::scan
