// One row per type code, as the host header defines them.
#include "host/type_names.h"

#include "vextor/file_type_code.h"

namespace {

struct NameRow {
    long code;
    const char* name;
};

#define VEXTOR_NAME_ROW(code) \
    { code, #code }
constexpr NameRow kNames[] = {
    VEXTOR_NAME_ROW(FT_UNKNOWN),     VEXTOR_NAME_ROW(FT_IMAGE),     VEXTOR_NAME_ROW(FT_PDF),
    VEXTOR_NAME_ROW(FT_XLS_DOC_OLD), VEXTOR_NAME_ROW(FT_ZIP),       VEXTOR_NAME_ROW(FT_RAR),
    VEXTOR_NAME_ROW(FT_7Z),          VEXTOR_NAME_ROW(FT_TEXT_ANSI), VEXTOR_NAME_ROW(FT_TEXT_UTF8),
    VEXTOR_NAME_ROW(FT_TEXT_UTF16),  VEXTOR_NAME_ROW(FT_MDB),       VEXTOR_NAME_ROW(FT_EXE),
    VEXTOR_NAME_ROW(FT_JPG),         VEXTOR_NAME_ROW(FT_PNG),       VEXTOR_NAME_ROW(FT_GIF),
    VEXTOR_NAME_ROW(FT_TIF),         VEXTOR_NAME_ROW(FT_BMP),       VEXTOR_NAME_ROW(FT_DWG),
    VEXTOR_NAME_ROW(FT_RTF),         VEXTOR_NAME_ROW(FT_XML),       VEXTOR_NAME_ROW(FT_HTML),
    VEXTOR_NAME_ROW(FT_EML),         VEXTOR_NAME_ROW(FT_DBX),       VEXTOR_NAME_ROW(FT_PST),
    VEXTOR_NAME_ROW(FT_WPD),         VEXTOR_NAME_ROW(FT_EPS),       VEXTOR_NAME_ROW(FT_QDF),
    VEXTOR_NAME_ROW(FT_PWL),         VEXTOR_NAME_ROW(FT_WAV),       VEXTOR_NAME_ROW(FT_AVI),
    VEXTOR_NAME_ROW(FT_RAM),         VEXTOR_NAME_ROW(FT_MPG),       VEXTOR_NAME_ROW(FT_MOV),
    VEXTOR_NAME_ROW(FT_ASF),         VEXTOR_NAME_ROW(FT_MIDI),      VEXTOR_NAME_ROW(FT_WPS),
    VEXTOR_NAME_ROW(FT_ET),          VEXTOR_NAME_ROW(FT_DPS),       VEXTOR_NAME_ROW(FT_DOCX),
    VEXTOR_NAME_ROW(FT_XLSX),        VEXTOR_NAME_ROW(FT_PPTX),      VEXTOR_NAME_ROW(FT_DOC),
    VEXTOR_NAME_ROW(FT_XLS),         VEXTOR_NAME_ROW(FT_PPT),
};
#undef VEXTOR_NAME_ROW

}  // namespace

const char* TypeCodeName(long code) {
    for (const NameRow& row : kNames) {
        if (row.code == code) return row.name;
    }
    return "FT_?";
}
