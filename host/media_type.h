// The MIME type and character set that a result stands for, as `file --mime` shows them.
#ifndef VEXTOR_HOST_MEDIA_TYPE_H
#define VEXTOR_HOST_MEDIA_TYPE_H

namespace vextor::scan {

// What the component answered, and for FT_IMAGE the MIME type of the image row that matched
// the file's head (null when the head no longer shows one).
struct Classified {
    long code = 0;
    const char* imageMime = nullptr;
    bool empty = false;  // the file had no bytes
};

// As `file` says it: "inode/x-empty" for an empty file of code 0, "application/octet-stream"
// for other content of code 0; null where the kind has none.
const char* MimeTypeOf(const Classified& result);
// "binary", "utf-8", "utf-16", or null where the code does not tell it.
const char* CharsetOf(long code);

}  // namespace vextor::scan

#endif
