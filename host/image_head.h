// The image's own MIME type, from the head of the file that the component called FT_IMAGE.
#ifndef VEXTOR_HOST_IMAGE_HEAD_H
#define VEXTOR_HOST_IMAGE_HEAD_H

#include <string>

namespace vextor::scan {

// Null when the file cannot be read now, or its head shows no image row any more.
const char* ImageMimeOfFile(const std::wstring& path);

}  // namespace vextor::scan

#endif
