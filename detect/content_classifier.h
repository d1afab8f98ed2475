// The content's opinion on a file, from its first 4096 bytes and, for compound documents and
// ZIP packages, from deeper looks.
#ifndef VEXTOR_DETECT_CONTENT_CLASSIFIER_H
#define VEXTOR_DETECT_CONTENT_CLASSIFIER_H

#include "vextor/file_type_code.h"

namespace vextor::detect {

// `path` is zero-terminated and shorter than 260 units. FT_XLS_DOC_OLD means undecided.
FileTypeCode ClassifyByContent(const wchar_t* path);

}  // namespace vextor::detect

#endif
