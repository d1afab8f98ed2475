// The type codes that GetFileType delivers. C or C++ with no Windows header, so that hosts
// written in C and the byte-level classifiers can use them too.
#ifndef VEXTOR_FILE_TYPE_CODE_H
#define VEXTOR_FILE_TYPE_CODE_H

#ifdef __cplusplus
#include <cstdint>
#endif

// A 32-bit signed code. 4 and 19 are unassigned. FT_XLS_DOC_OLD, FT_JPG, FT_TIF and FT_BMP
// exist for the classifiers' own use and are never delivered to a host.
// In C the enumeration is an int, which is 32 bits on Windows; C++ fixes it.
#ifdef __cplusplus
enum FileTypeCode : std::int32_t {
#else
enum FileTypeCode {
#endif
    FT_UNKNOWN = 0,
    FT_IMAGE = 1,
    FT_PDF = 2,
    FT_XLS_DOC_OLD = 3,  // undecided: the extension decides; never delivered
    FT_ZIP = 5,
    FT_RAR = 6,
    FT_7Z = 7,
    FT_TEXT_ANSI = 8,
    FT_TEXT_UTF8 = 9,
    FT_TEXT_UTF16 = 10,
    FT_MDB = 11,
    FT_EXE = 12,
    FT_JPG = 13,
    FT_PNG = 14,
    FT_GIF = 15,
    FT_TIF = 16,
    FT_BMP = 17,
    FT_DWG = 18,
    FT_RTF = 20,
    FT_XML = 21,
    FT_HTML = 22,
    FT_EML = 23,
    FT_DBX = 24,
    FT_PST = 25,
    FT_WPD = 26,
    FT_EPS = 27,
    FT_QDF = 28,
    FT_PWL = 29,
    FT_WAV = 30,
    FT_AVI = 31,
    FT_RAM = 32,
    FT_MPG = 33,
    FT_MOV = 34,
    FT_ASF = 35,
    FT_MIDI = 36,
    FT_WPS = 37,
    FT_ET = 38,
    FT_DPS = 39,
    FT_DOCX = 40,
    FT_XLSX = 41,
    FT_PPTX = 42,
    FT_DOC = 43,
    FT_XLS = 44,
    FT_PPT = 45,
};

#ifndef __cplusplus
typedef enum FileTypeCode FileTypeCode;
#endif

#endif
