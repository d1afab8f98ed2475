// The three signature tables and the label list, one row per line, in the order they are tried.
#include "rules/head/signature_tables.h"

namespace vextor::rules {

// One row per line, each readable against the table it comes from.
// clang-format off
constexpr LeadingSignature kImageSignatures[kImageRowCount] = {
    {{0x42, 0x4D}, 2, "bmp", "image/bmp"},                                          // "BM"
    {{0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x20, 0x20}, 8, "cur", "image/x-win-bitmap"},
    {{0x47, 0x49, 0x46, 0x38, 0x39, 0x61}, 6, "gif", "image/gif"},                  // "GIF89a"
    {{0x47, 0x49, 0x46, 0x38, 0x37, 0x61}, 6, "gif", "image/gif"},                  // "GIF87a"
    {{0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x20, 0x20}, 8, "ico", "image/vnd.microsoft.icon"},
    {{0x46, 0x4F, 0x52, 0x4D}, 4, "iff", "image/x-ilbm"},                           // "FORM"
    {{0xFF, 0xD8}, 2, "jpg", "image/jpeg"},
    {{0x0A, 0x00}, 2, "pcx", "image/vnd.zbrush.pcx"},
    {{0x0A, 0x01}, 2, "pcx", "image/vnd.zbrush.pcx"},
    {{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, 8, "png", "image/png"},
    {{0x00, 0x00, 0x02, 0x00, 0x00}, 5, "tga", "image/x-tga"},
    {{0x00, 0x00, 0x03, 0x00, 0x00}, 5, "tga", "image/x-tga"},
    {{0x4D, 0x4D, 0x00, 0x2A}, 4, "tiff", "image/tiff"},                            // "MM" 00 "*"
    {{0x49, 0x49}, 2, "tiff", "image/tiff"},                                        // "II": any head so begun
};

constexpr LeadingSignature kPdfSignature = {{0x25, 0x50, 0x44, 0x46}, 4, "pdf", "application/pdf"};  // "%PDF"

// Rows 3, 5, 8 and 9 are shadowed by the image and PDF tables and never decide; rows 6 and 7
// decide only for PNG and GIF heads that fail the longer image signatures.
constexpr LabelledSignature kMainSignatures[kMainRowCount] = {
    {4, L"RAR", {0x52, 0x61, 0x72, 0x21}},                    // "Rar!"
    {4, L"ZIP", {0x50, 0x4B, 0x03, 0x04}},                    // "PK" 3 4
    {7, L"PDF", {0x25, 0x50, 0x44, 0x46, 0x2D, 0x31, 0x2E}},  // "%PDF-1."
    {4, L"XLS_DOC_OLD", {0xD0, 0xCF, 0x11, 0xE0}},
    {3, L"JPG", {0xFF, 0xD8, 0xFF}},
    {4, L"PNG", {0x89, 0x50, 0x4E, 0x47}},
    {4, L"GIF", {0x47, 0x49, 0x46, 0x38}},                    // "GIF8"
    {4, L"TIF", {0x49, 0x49, 0x2A, 0x00}},                    // "II*" 0
    {2, L"BMP", {0x42, 0x4D}},                                // "BM"
    {4, L"DWG", {0x41, 0x43, 0x31, 0x30}},                    // "AC10"
    {4, L"PSD", {0x38, 0x42, 0x50, 0x53}},                    // "8BPS"
    {5, L"RTF", {0x7B, 0x5C, 0x72, 0x74, 0x66}},              // "{\rtf"
    {5, L"XML", {0x3C, 0x3F, 0x78, 0x6D, 0x6C}},              // "<?xml"
    {5, L"HTML", {0x68, 0x74, 0x6D, 0x6C, 0x3E}},             // "html>"
    {14, L"EML", {0x44, 0x65, 0x6C, 0x69, 0x76, 0x65, 0x72, 0x79, 0x2D, 0x64, 0x61, 0x74, 0x65, 0x3A}},  // "Delivery-date:"
    {8, L"DBX", {0xCF, 0xAD, 0x12, 0xFE, 0xC5, 0xFD, 0x74, 0x6F}},
    {4, L"PST", {0x21, 0x42, 0x44, 0x4E}},                                       // "!BDN"
    {10, L"MDB", {0x53, 0x74, 0x61, 0x6E, 0x64, 0x61, 0x72, 0x64, 0x20, 0x4A}},  // "Standard J"
    {4, L"WPD", {0xFF, 0x57, 0x50, 0x43}},                                       // FF "WPC"
    {10, L"EPS", {0x25, 0x21, 0x50, 0x53, 0x2D, 0x41, 0x64, 0x6F, 0x62, 0x65}},  // "%!PS-Adobe"
    {4, L"QDF", {0xAC, 0x9E, 0xBD, 0x8F}},
    {4, L"PWL", {0xE3, 0x82, 0x85, 0x96}},
    {4, L"WAV", {0x57, 0x41, 0x56, 0x45}},                                       // "WAVE"
    {4, L"AVI", {0x41, 0x56, 0x49, 0x20}},                                       // "AVI "
    {4, L"RAM", {0x2E, 0x72, 0x61, 0xFD}},                                       // ".ra" FD
    {4, L"MPG", {0x00, 0x00, 0x01, 0xBA}},
    {4, L"MPG", {0x00, 0x00, 0x01, 0xB3}},
    {4, L"MOV", {0x6D, 0x6F, 0x6F, 0x76}},                                       // "moov"
    {8, L"ASF", {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11}},
    {4, L"MIDI", {0x4D, 0x54, 0x68, 0x64}},                                      // "MThd"
    {18, L"WPS", {0x4B, 0x00, 0x53, 0x00, 0x4F, 0x00, 0x50, 0x00, 0x72, 0x00, 0x6F, 0x00, 0x64, 0x00, 0x75, 0x00, 0x63, 0x00}},  // u"KSOProduc"
    {6, L"7Z", {0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C}},
};

constexpr SignatureLabel kSignatureLabels[kLabelCount] = {
    {L"RAR", HeadKind::Code, FT_RAR},
    {L"ZIP", HeadKind::ZipArchive, FT_ZIP},
    {L"XLS_DOC_OLD", HeadKind::CompoundDocument, FT_XLS_DOC_OLD},
    {L"PDF", HeadKind::Code, FT_PDF},
    {L"JPG", HeadKind::Code, FT_JPG},
    {L"PNG", HeadKind::Code, FT_PNG},
    {L"GIF", HeadKind::Code, FT_GIF},
    {L"TIF", HeadKind::Code, FT_TIF},
    {L"BMP", HeadKind::Code, FT_BMP},
    {L"DWG", HeadKind::Code, FT_DWG},
    {L"RTF", HeadKind::Code, FT_RTF},
    {L"XML", HeadKind::Code, FT_XML},
    {L"HTML", HeadKind::Code, FT_HTML},
    {L"EML", HeadKind::Code, FT_EML},
    {L"DBX", HeadKind::Code, FT_DBX},
    {L"PST", HeadKind::Code, FT_PST},
    {L"MDB", HeadKind::Code, FT_MDB},
    {L"WPD", HeadKind::Code, FT_WPD},
    {L"EPS", HeadKind::Code, FT_EPS},
    {L"QDF", HeadKind::Code, FT_QDF},
    {L"PWL", HeadKind::Code, FT_PWL},
    {L"WAV", HeadKind::Code, FT_WAV},
    {L"AVI", HeadKind::Code, FT_AVI},
    {L"RAM", HeadKind::Code, FT_RAM},
    {L"MPG", HeadKind::Code, FT_MPG},
    {L"MOV", HeadKind::Code, FT_MOV},
    {L"ASF", HeadKind::Code, FT_ASF},
    {L"MIDI", HeadKind::Code, FT_MIDI},
    {L"7Z", HeadKind::Code, FT_7Z},
    // A Photoshop image: no code of its own, and an image is what it is.
    {L"PSD", HeadKind::Code, FT_IMAGE, "image/vnd.adobe.photoshop"},
    // The WPS suite's documents are compound documents and never begin with this UTF-16 text;
    // a file that does is no document this component knows.
    {L"WPS", HeadKind::Code, FT_UNKNOWN},
};
// clang-format on

}  // namespace vextor::rules
