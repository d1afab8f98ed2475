// One pass over the arguments; each option either sets a flag or takes a value.
#include "host/command_line.h"

#include <cwchar>

namespace vextor::scan {

namespace {

bool ParseThreads(const std::wstring& text, unsigned* threads) {
    if (text.empty() || text.size() > 4) return false;
    unsigned value = 0;
    for (wchar_t unit : text) {
        if (unit < L'0' || unit > L'9') return false;
        value = value * 10 + static_cast<unsigned>(unit - L'0');
    }
    if (value == 0) return false;
    *threads = value;
    return true;
}

class Parser {
public:
    Parser(int argc, wchar_t** argv, Options* options, std::wstring* error)
        : argc_(argc), argv_(argv), options_(options), error_(error) {}

    bool Run() {
        bool optionsEnd = false;
        for (index_ = 1; index_ < argc_; ++index_) {
            const std::wstring argument = argv_[index_];
            bool ok = true;
            if (optionsEnd || argument.size() < 2 || argument[0] != L'-') {
                options_->sources.push_back({false, argument, false});  // "-" too: stdin
            } else if (argument == L"--") {
                optionsEnd = true;
            } else if (argument.compare(0, 2, L"--") == 0) {
                ok = Long(argument);
            } else {
                ok = Short(argument);
            }
            if (!ok) return false;
        }
        for (std::size_t index : lineLists_) options_->sources[index].nulSeparated = nulLists_;
        return true;
    }

private:
    // The value of the option at the end of the current argument: what follows it there, or
    // the next argument.
    bool Value(const std::wstring& joined, const std::wstring& option, std::wstring* value) {
        if (!joined.empty()) {
            *value = joined;
            return true;
        }
        if (index_ + 1 >= argc_) {
            *error_ = L"option " + option + L" needs a value (see --help)";
            return false;
        }
        *value = argv_[++index_];
        return true;
    }

    bool List(const std::wstring& name, bool nulSeparated) {
        if (!nulSeparated) lineLists_.push_back(options_->sources.size());
        options_->sources.push_back({true, name, nulSeparated});
        return true;
    }

    bool Threads(const std::wstring& option, const std::wstring& text) {
        if (ParseThreads(text, &options_->threads)) return options_->threadsGiven = true;
        *error_ = L"option " + option + L" needs a number of threads from 1 to 9999";
        return false;
    }

    // A relative working folder is taken from the one given before it, as a relative path is.
    bool WorkingFolder(const std::wstring& folder) {
        const bool unix = options_->form.unixNames;
        const bool relative = unix ? folder.empty() || folder[0] != L'/'
                                   : folder.empty() || (folder[0] != L'\\' && folder[0] != L'/' &&
                                                        (folder.size() < 2 || folder[1] != L':'));
        if (relative && !options_->workingFolder.empty()) {
            options_->workingFolder += (unix ? L"/" : L"\\") + folder;
        } else {
            options_->workingFolder = folder;
        }
        return true;
    }

    void Null() {
        nulLists_ = true;
        options_->form.nul = true;
    }

    bool Short(const std::wstring& argument) {
        for (std::wstring::size_type i = 1; i < argument.size(); ++i) {
            const wchar_t flag = argument[i];
            const std::wstring option = std::wstring(L"-") + flag;
            const std::wstring rest = argument.substr(i + 1);
            std::wstring value;
            switch (flag) {
                case L'b':
                    options_->form.brief = true;
                    break;
                case L'0':
                    Null();
                    break;
                case L'i':
                    options_->form.mimeCharset = true;
                    break;
                case L'L':
                    options_->followLinks = true;
                    break;
                case L'h':
                    options_->followLinks = false;
                    break;
                case L'f':
                    return Value(rest, option, &value) && List(value, false);
                case L'j':
                    return Value(rest, option, &value) && Threads(option, value);
                default:
                    *error_ = L"unknown option " + option + L" (see --help)";
                    return false;
            }
        }
        return true;
    }

    bool Long(const std::wstring& argument) {
        const std::wstring::size_type equals = argument.find(L'=');
        const std::wstring name = argument.substr(0, equals);
        const bool joined = equals != std::wstring::npos;
        const std::wstring joinedValue = joined ? argument.substr(equals + 1) : std::wstring();
        std::wstring value;
        // An option that takes a value may have it joined, even an empty one (--files-from=).
        const auto take = [&]() {
            if (joined) {
                value = joinedValue;
                return true;
            }
            return Value(std::wstring(), name, &value);
        };
        if (name == L"--files-from") return take() && List(value, false);
        if (name == L"--files0-from") return take() && List(value, true);
        if (name == L"--jobs") return take() && Threads(name, value);
        if (name == L"--working-folder") return take() && WorkingFolder(value);
        if (name == L"--program-name") return take() && (options_->programName = value, true);
        if (name == L"--arguments-from") return take() && (options_->argumentsFrom = value, true);
        if (name == L"--stdin-list") return take() && (options_->stdinList = value, true);
        if (name == L"--unix-notes") return take() && (options_->unixNotes = value, true);
        if (joined) {
            *error_ = L"option " + name + L" takes no value (see --help)";
            return false;
        }
        if (name == L"--help") {
            options_->help = true;
        } else if (name == L"--version") {
            options_->version = true;
        } else if (name == L"--diagnostics") {
            options_->diagnostics = true;
        } else if (name == L"--null") {
            Null();
        } else if (name == L"--brief") {
            options_->form.brief = true;
        } else if (name == L"--mime-type") {
            options_->form.mimeType = true;
        } else if (name == L"--mime") {
            options_->form.mimeCharset = true;
        } else if (name == L"--json") {
            options_->form.json = true;
        } else if (name == L"--why") {
            options_->form.why = true;
        } else if (name == L"--dereference") {
            options_->followLinks = true;
        } else if (name == L"--no-dereference") {
            options_->followLinks = false;
        } else if (name == L"--unix-paths") {
            options_->form.unixNames = true;
        } else if (name == L"--list") {
            options_->listOnly = true;
        } else {
            *error_ = L"unknown option " + name + L" (see --help)";
            return false;
        }
        return true;
    }

    int argc_;
    wchar_t** argv_;
    Options* options_;
    std::wstring* error_;
    int index_ = 0;
    bool nulLists_ = false;
    std::vector<std::size_t> lineLists_;  // -f lists, whose separator -0 decides
};

}  // namespace

bool ParseOptions(int argc, wchar_t** argv, Options* options, std::wstring* error) {
    return Parser(argc, argv, options, error).Run();
}

}  // namespace vextor::scan
