// Others may read the archive while it is loaded, but not change it, so one read of the
// measured length is the whole archive.
#include "zipwalk/archive_image.h"

#include <io.h>
#include <share.h>

#include <cstdio>
#include <new>

#include "foundation/scoped_handle.h"
#include "foundation/win32.h"
#include "rules/path_limits.h"
#include "rules/zip/zip_bytes.h"

namespace vextor::zipwalk {

std::int32_t ReadArchiveImage(const wchar_t* path, ArchiveImage& image) {
    image = ArchiveImage();
    const Nuvo::ScopedStream stream(_wfsopen(path, L"rb", _SH_DENYWR));
    if (!stream.IsValid()) return kLoadCannotOpen;
    // Only a file is read: a device or a pipe opens at once, but its read may never return.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream.Get())))) !=
        FILE_TYPE_DISK) {
        return kLoadCannotOpen;
    }

    image.length = _filelengthi64(_fileno(stream.Get()));
    if (image.length < static_cast<long long>(rules::kSignatureBytes) ||
        image.length > rules::kMaxArchiveBytes) {
        return kLoadBadLength;
    }
    const std::size_t size = static_cast<std::size_t>(image.length);
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size]);
    if (bytes == nullptr) return kLoadNoPathOrNoMemory;

    // No one can write the file while it is open, so fewer bytes than measured is a failed
    // read, not a shorter archive: walking them would elect from part of the entries.
    if (std::fread(bytes.get(), 1, size, stream.Get()) != size) return kLoadCannotOpen;
    if (rules::le32(bytes.get()) != rules::kLocalFileHeaderSignature) return kLoadNotAZip;
    image.bytes = std::move(bytes);
    image.size = size;
    return 0;
}

}  // namespace vextor::zipwalk
