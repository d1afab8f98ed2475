// The FT_ name, a one-line description and the MIME type of every type code, as data with small
// inline lookups, so that a host can show and pass on a code without a table of its own. C or C++,
// no Windows header; nothing here is exported by the DLL.
#ifndef VEXTOR_FILE_TYPE_INFO_H
#define VEXTOR_FILE_TYPE_INFO_H

#include <stddef.h>

#include "vextor/file_type_code.h"

#ifdef __cplusplus
#define VEXTOR_INLINE inline
#else
#define VEXTOR_INLINE static inline
#endif

// mimeType is null where the kind has none: the registered type where there is one, otherwise
// the x- type that `file --mime-type` prints for such a file. Codes 3, 13, 16 and 17 are in the
// table for completeness; GetFileType never delivers them.
typedef struct VextorTypeInfo {
    long code;
    const char* name;
    const char* description;
    const char* mimeType;
} VextorTypeInfo;

// Row `index` of the table, in ascending order of code; null past the last row.
VEXTOR_INLINE const VextorTypeInfo* VextorTypeInfoAt(size_t index) {
    // clang-format off
    static const VextorTypeInfo rows[] = {
        {FT_UNKNOWN, "FT_UNKNOWN", "not recognised, or the file could not be opened or read", NULL},
        {FT_IMAGE, "FT_IMAGE", "image: BMP, cursor, GIF, icon, IFF, JPEG, PCX, PNG, Photoshop, Targa or TIFF", NULL},
        {FT_PDF, "FT_PDF", "PDF document", "application/pdf"},
        {FT_XLS_DOC_OLD, "FT_XLS_DOC_OLD", "compound document of undecided kind (internal; never delivered)", NULL},
        {FT_ZIP, "FT_ZIP", "ZIP archive, OpenDocument files included", "application/zip"},
        {FT_RAR, "FT_RAR", "RAR archive", "application/vnd.rar"},
        {FT_7Z, "FT_7Z", "7-Zip archive", "application/x-7z-compressed"},
        {FT_TEXT_ANSI, "FT_TEXT_ANSI", ".txt file of 3 bytes or more without a byte-order mark", "text/plain"},
        {FT_TEXT_UTF8, "FT_TEXT_UTF8", ".txt file with a UTF-8 byte-order mark", "text/plain"},
        {FT_TEXT_UTF16, "FT_TEXT_UTF16", ".txt file with a UTF-16 byte-order mark", "text/plain"},
        {FT_MDB, "FT_MDB", "Microsoft Access (Jet) database", "application/x-msaccess"},
        {FT_EXE, "FT_EXE", "Windows PE executable or DLL", "application/vnd.microsoft.portable-executable"},
        {FT_JPG, "FT_JPG", "JPEG image (internal; delivered as FT_IMAGE)", "image/jpeg"},
        {FT_PNG, "FT_PNG", "PNG image whose 8-byte signature is damaged", "image/png"},
        {FT_GIF, "FT_GIF", "GIF image of neither version 87a nor 89a", "image/gif"},
        {FT_TIF, "FT_TIF", "TIFF image (internal; delivered as FT_IMAGE)", "image/tiff"},
        {FT_BMP, "FT_BMP", "BMP image (internal; delivered as FT_IMAGE)", "image/bmp"},
        {FT_DWG, "FT_DWG", "AutoCAD drawing", "image/vnd.dwg"},
        {FT_RTF, "FT_RTF", "Rich Text Format document", "text/rtf"},
        {FT_XML, "FT_XML", "XML document beginning \"<?xml\"", "application/xml"},
        {FT_HTML, "FT_HTML", "HTML beginning \"html>\" (pages beginning \"<!DOCTYPE\" or \"<html\" are 0)", "text/html"},
        {FT_EML, "FT_EML", "mail message beginning \"Delivery-date:\"", "message/rfc822"},
        {FT_DBX, "FT_DBX", "Outlook Express mail folder", "application/x-ms-dbx"},
        {FT_PST, "FT_PST", "Outlook personal folders file", "application/vnd.ms-outlook"},
        {FT_WPD, "FT_WPD", "WordPerfect document", "application/vnd.wordperfect"},
        {FT_EPS, "FT_EPS", "PostScript or Encapsulated PostScript", "application/postscript"},
        {FT_QDF, "FT_QDF", "Quicken data file", NULL},
        {FT_PWL, "FT_PWL", "Windows 95/98 password list", NULL},
        {FT_WAV, "FT_WAV", "WAVE sound whose head begins \"WAVE\" (RIFF files are 0)", "audio/vnd.wave"},
        {FT_AVI, "FT_AVI", "AVI video whose head begins \"AVI \" (RIFF files are 0)", "video/vnd.avi"},
        {FT_RAM, "FT_RAM", "RealAudio sound of the old format beginning \".ra\" FD", "audio/x-pn-realaudio"},
        {FT_MPG, "FT_MPG", "MPEG program or video stream", "video/mpeg"},
        {FT_MOV, "FT_MOV", "QuickTime movie beginning with its \"moov\" atom", "video/quicktime"},
        {FT_ASF, "FT_ASF", "Advanced Systems Format: Windows Media audio or video", "video/x-ms-asf"},
        {FT_MIDI, "FT_MIDI", "MIDI sequence", "audio/midi"},
        {FT_WPS, "FT_WPS", "WPS Office (Kingsoft) Writer document", NULL},
        {FT_ET, "FT_ET", "WPS Office (Kingsoft) Spreadsheets workbook", NULL},
        {FT_DPS, "FT_DPS", "WPS Office (Kingsoft) Presentation, told by its extension only", NULL},
        {FT_DOCX, "FT_DOCX", "Office Open XML word-processing document", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {FT_XLSX, "FT_XLSX", "Office Open XML spreadsheet", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {FT_PPTX, "FT_PPTX", "Office Open XML presentation", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {FT_DOC, "FT_DOC", "Word 97-2003 document", "application/msword"},
        {FT_XLS, "FT_XLS", "Excel 97-2003 workbook", "application/vnd.ms-excel"},
        {FT_PPT, "FT_PPT", "PowerPoint 97-2003 presentation", "application/vnd.ms-powerpoint"},
    };
    // clang-format on
    return index < sizeof rows / sizeof rows[0] ? &rows[index] : NULL;
}

// The row of `code`; null for a number that names no code (4, 19, negative, above 45).
VEXTOR_INLINE const VextorTypeInfo* VextorFindTypeInfo(long code) {
    const VextorTypeInfo* row;
    size_t index;
    for (index = 0; (row = VextorTypeInfoAt(index)) != NULL; ++index) {
        if (row->code == code) return row;
    }
    return NULL;
}

// "FT_DOCX" and the like; null for a number that names no code.
VEXTOR_INLINE const char* VextorTypeName(long code) {
    const VextorTypeInfo* row = VextorFindTypeInfo(code);
    return row != NULL ? row->name : NULL;
}

// One line for people; null for a number that names no code.
VEXTOR_INLINE const char* VextorTypeDescription(long code) {
    const VextorTypeInfo* row = VextorFindTypeInfo(code);
    return row != NULL ? row->description : NULL;
}

// "application/pdf" and the like; null where the kind has no MIME type or the number names no
// code.
VEXTOR_INLINE const char* VextorTypeMimeType(long code) {
    const VextorTypeInfo* row = VextorFindTypeInfo(code);
    return row != NULL ? row->mimeType : NULL;
}

#undef VEXTOR_INLINE

#endif
