// Which image format a head shows, as a MIME type: the component answers FT_IMAGE for all of
// them, and the row of the signature tables that matched tells them apart.
#ifndef VEXTOR_RULES_IMAGE_MIME_H
#define VEXTOR_RULES_IMAGE_MIME_H

#include <cstdint>

namespace vextor::rules {

// The MIME type of the row that makes ScanHead answer FT_IMAGE for these bytes; null when it
// answers anything else.
const char* ImageMimeType(const unsigned char* head, std::uint32_t count);

}  // namespace vextor::rules

#endif
