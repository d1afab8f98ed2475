// The soak's file work: the samples of a folder, whole files, and the lines of a list.
#ifndef VEXTOR_SOAK_SOAK_FILES_H
#define VEXTOR_SOAK_SOAK_FILES_H

#include <string>
#include <vector>

#include "tools/soak/mutator.h"

namespace vextor::soak {

// Every file of `folder` (not its subfolders), sorted by name so that indices stay stable.
std::vector<Sample> ReadSamples(const std::wstring& folder);
bool ReadWholeFile(const std::wstring& path, std::vector<unsigned char>& bytes);
bool WriteWholeFile(const std::wstring& path, const std::vector<unsigned char>& bytes);
// The file's size in bytes, or 0 when it cannot be had.
unsigned long long FileSize(const std::wstring& path);
// The lines of a UTF-8 text file, each cut at its first tab, widened.
std::vector<std::wstring> ReadListPaths(const std::wstring& path);
std::wstring WidenUtf8(const std::string& utf8);
std::string Narrow(const std::wstring& text);

}  // namespace vextor::soak

#endif
