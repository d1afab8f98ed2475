// What the fuzz targets share: a property check that stops the run with the input kept, and
// the set of answers a classifier may give.
#ifndef VEXTOR_FUZZ_FUZZ_CHECK_H
#define VEXTOR_FUZZ_FUZZ_CHECK_H

#include <cstdio>
#include <cstdlib>

#include "vextor/file_type_code.h"

// Aborts, which makes libFuzzer keep the input and a replay fail, when a property is false.
#define FUZZ_CHECK(condition)                                                               \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, \
                         #condition);                                                       \
            std::abort();                                                                   \
        }                                                                                   \
    } while (false)

inline bool IsFileTypeCode(std::int32_t code) {
    switch (code) {
        case FT_UNKNOWN:
        case FT_IMAGE:
        case FT_PDF:
        case FT_XLS_DOC_OLD:
        case FT_ZIP:
        case FT_RAR:
        case FT_7Z:
        case FT_TEXT_ANSI:
        case FT_TEXT_UTF8:
        case FT_TEXT_UTF16:
        case FT_MDB:
        case FT_EXE:
        case FT_JPG:
        case FT_PNG:
        case FT_GIF:
        case FT_TIF:
        case FT_BMP:
        case FT_DWG:
        case FT_RTF:
        case FT_XML:
        case FT_HTML:
        case FT_EML:
        case FT_DBX:
        case FT_PST:
        case FT_WPD:
        case FT_EPS:
        case FT_QDF:
        case FT_PWL:
        case FT_WAV:
        case FT_AVI:
        case FT_RAM:
        case FT_MPG:
        case FT_MOV:
        case FT_ASF:
        case FT_MIDI:
        case FT_WPS:
        case FT_ET:
        case FT_DPS:
        case FT_DOCX:
        case FT_XLSX:
        case FT_PPTX:
        case FT_DOC:
        case FT_XLS:
        case FT_PPT:
            return true;
        default:
            return false;
    }
}

#endif
