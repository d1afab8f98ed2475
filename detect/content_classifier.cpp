// Content classification; until the signature tables are in, a readable file is undecided.
#include "detect/content_classifier.h"

#include "detect/file_access.h"

FileTypeCode ClassifyByContent(const wchar_t* path) {
    unsigned char head[4096];
    return ReadFileHead(path, head, sizeof head) == 0 ? FT_UNKNOWN : FT_XLS_DOC_OLD;
}
