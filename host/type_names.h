// The FT_ name of each type code, for the host's output.
#ifndef VEXTOR_HOST_TYPE_NAMES_H
#define VEXTOR_HOST_TYPE_NAMES_H

// "FT_UNKNOWN" and the like; "FT_?" for a number that names no code.
const char* TypeCodeName(long code);

#endif
