// Sparse test files through the Win32 calls a Windows program would use.
#include "tests/detect/sparse_file.h"

#include <gtest/gtest.h>

#include "foundation/scoped_handle.h"

namespace {

// Builds a file by seeking to each piece's offset, writing it there and setting the length last,
// so that the gaps read as zeros without being written.
bool MoveTo(HANDLE file, std::uint64_t offset) {
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != FALSE;
}

}  // namespace

// A failed ASSERT leaves only this function; the calling test runs on.
void WriteSparseFile(const std::wstring& path, std::uint64_t size,
                     const std::vector<Piece>& pieces) {
    Nuvo::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file.IsValid()) << "cannot create the test file";
    for (const Piece& piece : pieces) {
        ASSERT_TRUE(MoveTo(file.Get(), piece.first));
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(file.Get(), piece.second.data(),
                              static_cast<DWORD>(piece.second.size()), &written, nullptr));
        ASSERT_EQ(written, piece.second.size());
    }
    // SetEndOfFile cuts or extends at the current position, so this seek must come first; a piece
    // reaching past size loses its tail.
    ASSERT_TRUE(MoveTo(file.Get(), size));
    ASSERT_TRUE(SetEndOfFile(file.Get()));
}
