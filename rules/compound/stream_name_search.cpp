// The one-pass search for the stream names. Every name is UTF-16 text that begins with a
// capital letter followed by a zero byte: the SSE2 scan tests that pair at 32 offsets at once
// in a few instructions; where some offset passes, it tests the first two characters exactly,
// and only the offsets that pass both are compared with the names that begin with their byte.
// The scan keeps pace with reads from the cache (the run-time's memchr, a byte at a time under
// Wine, would not); without SSE2 a first-byte table does the same work one offset at a time.
#include "rules/compound/stream_name_search.h"

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define VEXTOR_STREAM_NAME_SSE2 1
#include <emmintrin.h>
#ifdef _MSC_VER
#include <intrin.h>
#endif
#endif

namespace vextor::rules {

namespace {

constexpr unsigned kAllNames = kKsoProductBit | kWordDocumentBit | kEtExtDataBit | kWorkbookBit |
                               kPointDocumentBit | kEncryptedPackageBit;

// The names that begin with a byte: K, W (two names), E (two names) and P.
struct FirstByteTable {
    unsigned names[256];
    constexpr FirstByteTable() : names() {
        for (const StreamName& name : kStreamNames) names[name.bytes[0]] |= name.bit;
    }
};
constexpr FirstByteTable kFirstByte;

// True when `name` stands at `at`, which has at least the name's length of bytes. A plain loop:
// most offsets that get here differ within the first four bytes.
bool StandsAt(const unsigned char* at, const StreamName& name) {
    for (std::int32_t i = 1; i < name.length; ++i) {
        if (at[i] != name.bytes[i]) return false;
    }
    return true;
}

// The names not yet found that stand whole at `offset` of the first `count` bytes.
unsigned NamesAt(const unsigned char* data, std::size_t count, std::size_t offset, unsigned found) {
    const unsigned candidates = kFirstByte.names[data[offset]] & ~found;
    if (candidates == 0) return 0;
    unsigned names = 0;
    const std::size_t remaining = count - offset;
    for (const StreamName& name : kStreamNames) {
        if ((candidates & name.bit) && static_cast<std::size_t>(name.length) <= remaining &&
            StandsAt(data + offset, name)) {
            names |= name.bit;
        }
    }
    return names;
}

// Notes `at` as where each name in `names`, all newly found, was first found.
void NoteFirstFinds(unsigned names, std::size_t at, std::uint32_t* firstAt) {
    if (firstAt == nullptr) return;
    for (std::size_t i = 0; i < kStreamNameCount; ++i) {
        if (names & kStreamNames[i].bit) firstAt[i] = static_cast<std::uint32_t>(at);
    }
}

// Names beginning at offsets from..limit-1 of the first `count` bytes, one offset at a time;
// `data` stands at `base` of the whole block.
unsigned FindOneByOne(const unsigned char* data, std::size_t count, std::size_t from,
                      std::size_t limit, unsigned found, std::size_t base, std::uint32_t* firstAt) {
    for (std::size_t offset = from; offset < limit && found != kAllNames; ++offset) {
        if (kFirstByte.names[data[offset]] == 0) continue;
        const unsigned names = NamesAt(data, count, offset, found);
        if (names == 0) continue;
        found |= names;
        NoteFirstFinds(names, base + offset, firstAt);
    }
    return found;
}

#ifdef VEXTOR_STREAM_NAME_SSE2
// The position of the lowest bit set in a value that is not 0.
inline unsigned LowestBit(std::uint32_t value) {
#ifdef _MSC_VER
    unsigned long index;
    _BitScanForward(&index, value);
    return static_cast<unsigned>(index);
#else
    return static_cast<unsigned>(__builtin_ctz(value));
#endif
}

// The bit per offset of 16 where an upper-case letter from E to W (the first characters E, K,
// P and W) stands before a zero byte; `data` has at least 17 readable bytes. Random bytes pass
// at one offset in 3,500, zeros never, UTF-16 text at its capitals.
unsigned LikelyStarts(const unsigned char* data) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 1));
    const __m128i fromE = _mm_sub_epi8(first, _mm_set1_epi8('E'));
    const __m128i upToW = _mm_cmpeq_epi8(_mm_min_epu8(fromE, _mm_set1_epi8('W' - 'E')), fromE);
    const __m128i likely = _mm_and_si128(upToW, _mm_cmpeq_epi8(next, _mm_setzero_si128()));
    return static_cast<unsigned>(_mm_movemask_epi8(likely));
}

// The bit per offset of 16 where a name's first character, its zero byte and its second
// character stand (K 00 S, W 00 o, P 00 o, E 00 T, E 00 n); `data` has at least 18 readable
// bytes. For blocks of text whose capitals pass the test above.
unsigned ExactStarts(const unsigned char* data) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 1));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 2));
    const __m128i ks = _mm_and_si128(_mm_cmpeq_epi8(first, _mm_set1_epi8('K')),
                                     _mm_cmpeq_epi8(second, _mm_set1_epi8('S')));
    const __m128i wpo = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(first, _mm_set1_epi8('W')),
                                                   _mm_cmpeq_epi8(first, _mm_set1_epi8('P'))),
                                      _mm_cmpeq_epi8(second, _mm_set1_epi8('o')));
    const __m128i etn = _mm_and_si128(_mm_cmpeq_epi8(first, _mm_set1_epi8('E')),
                                      _mm_or_si128(_mm_cmpeq_epi8(second, _mm_set1_epi8('T')),
                                                   _mm_cmpeq_epi8(second, _mm_set1_epi8('n'))));
    const __m128i exact = _mm_and_si128(_mm_cmpeq_epi8(next, _mm_setzero_si128()),
                                        _mm_or_si128(_mm_or_si128(ks, wpo), etn));
    return static_cast<unsigned>(_mm_movemask_epi8(exact));
}
#endif

}  // namespace

unsigned FindStreamNames(const unsigned char* data, std::size_t count, std::size_t base,
                         std::uint32_t* firstAt) {
    unsigned found = 0;
    std::size_t offset = 0;
#ifdef VEXTOR_STREAM_NAME_SSE2
    // Each step tests 32 offsets and reads the 34 bytes from `offset` on.
    for (; count - offset >= 34; offset += 32) {
        const unsigned char* const block = data + offset;
        if ((LikelyStarts(block) | LikelyStarts(block + 16)) == 0) continue;
        std::uint32_t likely =
            ExactStarts(block) | (static_cast<std::uint32_t>(ExactStarts(block + 16)) << 16);
        for (; likely != 0; likely &= likely - 1) {
            const std::size_t at = offset + LowestBit(likely);
            const unsigned names = NamesAt(data, count, at, found);
            if (names == 0) continue;
            found |= names;
            NoteFirstFinds(names, base + at, firstAt);
        }
        if (found == kAllNames) return found;
    }
#endif
    return FindOneByOne(data, count, offset, count, found, base, firstAt);
}

void StreamNameScan::NoteNewFinds(unsigned names, const std::uint32_t* pieceFirstAt) {
    for (std::size_t i = 0; i < kStreamNameCount; ++i) {
        if (names & kStreamNames[i].bit) firstAt_[i] = pieceFirstAt[i];
    }
}

void StreamNameScan::Feed(const unsigned char* data, std::size_t count) {
    if (count == 0) return;
    // The names that begin in the carried bytes and end in this piece.
    unsigned char joint[2 * kCarryBytes];
    const std::size_t head = count < kCarryBytes ? count : kCarryBytes;
    std::memcpy(joint, carry_, carryCount_);
    std::memcpy(joint + carryCount_, data, head);
    found_ = FindOneByOne(joint, carryCount_ + head, 0, carryCount_, found_, fed_ - carryCount_,
                          firstAt_);
    // A name found again in this piece keeps the offset it was first found at.
    std::uint32_t pieceFirstAt[kStreamNameCount] = {};
    const unsigned inPiece = FindStreamNames(data, count, fed_, pieceFirstAt);
    NoteNewFinds(inPiece & ~found_, pieceFirstAt);
    found_ |= inPiece;
    fed_ += count;

    // Carry the last bytes of everything fed so far.
    if (count >= kCarryBytes) {
        std::memcpy(carry_, data + count - kCarryBytes, kCarryBytes);
        carryCount_ = kCarryBytes;
    } else {
        const std::size_t total = carryCount_ + head;
        const std::size_t keep = total < kCarryBytes ? total : kCarryBytes;
        std::memcpy(carry_, joint + total - keep, keep);
        carryCount_ = keep;
    }
}

}  // namespace vextor::rules
