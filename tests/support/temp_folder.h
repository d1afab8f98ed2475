// A fresh folder under the system's temporary folder for one test, removed with all it holds
// when the test ends.
#ifndef VEXTOR_TESTS_SUPPORT_TEMP_FOLDER_H
#define VEXTOR_TESTS_SUPPORT_TEMP_FOLDER_H

#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    // The folder's path, a backslash and `name`.
    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }
    // Writes `bytes` to a new file `name` in the folder and answers its full path.
    std::wstring Write(const std::wstring& name, const std::string& bytes) const;
    std::wstring Write(const std::wstring& name, const std::vector<unsigned char>& bytes) const;
    // The names of the files and folders in the folder, sorted.
    std::vector<std::wstring> Names() const;

private:
    std::wstring path_;
};

// Writes `bytes` to `path`, replacing what was there; fails the test when it cannot.
void WriteWholeFile(const std::wstring& path, const void* bytes, std::size_t count);
std::string ReadWholeFile(const std::wstring& path);
bool FileExists(const std::wstring& path);

#endif
