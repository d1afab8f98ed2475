// The message texts that the library's exceptions carry. Callers may compare them, so they
// stay exactly as they are, the misspelt one included.
#ifndef VEXTOR_FOUNDATION_EXCEPTION_MESSAGES_H
#define VEXTOR_FOUNDATION_EXCEPTION_MESSAGES_H

namespace Nuvo {

inline constexpr char kMessageThreadNotCreated[] = "Failed to create a thread";
inline constexpr char kMessageStringNotBuilt[] = "String::String,1,Failed to create a string";
inline constexpr char kMessageStringNotCopied[] = "Failed to create a string";
inline constexpr char kMessageStringNotAssigned[] = "Failed to substitue a string";

}  // namespace Nuvo

#endif
