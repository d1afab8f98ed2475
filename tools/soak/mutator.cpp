// One to three mutations on one sample: bit flips, overwrites, truncation, insertion, splices
// with another sample, repeated runs, and changed fields of ZIP records and compound-document
// headers. The random source is SplitMix64, written out, so that mutants do not depend on a
// library's distributions.
#include "tools/soak/mutator.h"

#include <algorithm>
#include <iterator>

#include "tools/soak/record_fields.h"

namespace vextor::soak {

namespace {

// Turns real samples and a seed and index into one damaged copy, with a recipe that tells what was
// done to it. MakeMutant picks the sample and passes one generator by reference through Mutate to
// the helpers, so the order of draws is part of the result: an added or moved draw changes which
// mutant an index gives. The steps edit the byte vector in place and append to the recipe, so a
// later mutation works on the size and bytes an earlier one left.
class SoakRandom {
public:
    explicit SoakRandom(std::uint64_t state) : state_(state) {}
    // The state steps by an odd constant, so it passes through all 2^64 values before it repeats;
    // the mixing works on a copy and does not feed back.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n); 0 when n is 0.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }
    // Small values far more often than large ones: lengths of runs and cuts.
    std::size_t Skewed(std::size_t n) { return Below(Below(Below(n + 1) + 1) + 1); }
    // True about once in n draws; an n of 0 gives true without drawing.
    bool OneIn(std::size_t n) { return Below(n) == 0; }

private:
    std::uint64_t state_;
};

using Bytes = std::vector<unsigned char>;

// Extensions besides the sample's own: other kinds, the text kinds, none, unknown ones and
// mixed case, since the extension decides when the content does not.
const char* const kExtensions[] = {"docx", "xlsx", "pptx", "docm", "doc", "xls", "ppt", "zip",
                                   "txt",  "pdf",  "jpg",  "exe",  "7z",  "eml", "rtf", "xml",
                                   "DOCX", "Xls",  "bin",  "log",  "tmp", ""};

// Picks a value at the edges where length and offset arithmetic tends to go wrong. The result may
// be wider than the field: 0xFFFF + 1 gives 0x10000, of which ChangeField writes the low two
// bytes, 0.
std::uint32_t InterestingValue(SoakRandom& random, std::uint32_t old, unsigned width,
                               std::size_t imageSize) {
    // Width 4 is handled apart because shifting a 32-bit value by 32 is undefined; width 2 gives
    // 0xFFFF.
    const std::uint32_t max = width == 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
    switch (random.Below(10)) {
        case 0:
            return 0;
        case 1:
            return max;
        // The top bit alone, 0x8000 for two bytes: the lowest negative number to a reader that
        // takes the field as signed.
        case 2:
            return max / 2 + 1;
        case 3:
            return old + 1;
        case 4:
            return old - 1;
        case 5:
            return old ^ (1u << random.Below(8 * width));
        // The sample's own size: an offset just past the last byte, or a length that fits only
        // from offset 0.
        case 6:
            return static_cast<std::uint32_t>(imageSize);
        case 7:
            return static_cast<std::uint32_t>(random.Below(imageSize + 1));
        case 8:
            return static_cast<std::uint32_t>(random.Below(64));
        default:
            return static_cast<std::uint32_t>(random.Next());
    }
}

// Overwrites one field in place, so the size stays the same. Without a matching record the bytes
// stay as they are and the recipe gets "(none)".
void ChangeField(SoakRandom& random, Bytes& bytes, RecordKind kind, std::string& recipe) {
    const std::vector<RecordField> fields = FindRecordFields(bytes, kind);
    if (fields.empty()) {
        recipe += "(none)";
        return;
    }
    // The list is built anew on each call, since an earlier mutation may have moved or destroyed
    // records. FindRecordFields gives only fields that fit, so the indexing below stays in range.
    const RecordField field = fields[random.Below(fields.size())];
    std::uint32_t old = 0;
    // Little-endian: bytes 34 12 give 0x34 | 0x12 << 8 = 0x1234.
    for (unsigned i = 0; i < field.width; ++i)
        old |= std::uint32_t{bytes[field.offset + i]} << 8 * i;
    const std::uint32_t value = InterestingValue(random, old, field.width, bytes.size());
    for (unsigned i = 0; i < field.width; ++i) {
        bytes[field.offset + i] = static_cast<unsigned char>(value >> 8 * i);
    }
    recipe += "@" + std::to_string(field.offset) + "=" + std::to_string(value);
}

Bytes RandomRun(SoakRandom& random, std::size_t count) {
    Bytes run(count);
    // Drawn even when the run turns out not to be uniform, so both kinds of run start with the
    // same two draws.
    const unsigned char fill = static_cast<unsigned char>(random.Next());
    const bool uniform = random.OneIn(3);
    for (unsigned char& b : run) b = uniform ? fill : static_cast<unsigned char>(random.Next());
    return run;
}

// Applies one mutation out of eleven equal draws; local headers hold two of them. `size` is the
// length before the change.
void Mutate(SoakRandom& random, Bytes& bytes, const std::vector<Sample>& samples,
            std::string& recipe) {
    const std::size_t size = bytes.size();
    switch (random.Below(11)) {
        case 0: {
            // Skewed(16) includes both ends, so this is 1 to 17 flips; two may hit the same bit
            // and cancel out.
            const std::size_t flips = 1 + random.Skewed(16);
            for (std::size_t i = 0; i < flips && size > 0; ++i) {
                bytes[random.Below(size)] ^= static_cast<unsigned char>(1u << random.Below(8));
            }
            recipe += " flip" + std::to_string(flips);
            return;
        }
        case 1: {
            if (size == 0) break;
            const std::size_t at = random.Below(size);
            // Cut to what lies after `at`, so the file does not grow: with size 100 and `at` 90,
            // at most 10 bytes are overwritten.
            const Bytes run = RandomRun(random, std::min(size - at, 1 + random.Skewed(64)));
            std::copy(run.begin(), run.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
            recipe += " over" + std::to_string(at) + "+" + std::to_string(run.size());
            return;
        }
        case 2: {
            // Half the cuts favour very short remains, the other half are uniform. Both stay
            // within 0 to size, so resize cannot add bytes.
            const std::size_t keep = random.OneIn(2) ? random.Skewed(size) : random.Below(size + 1);
            bytes.resize(keep);
            recipe += " cut" + std::to_string(keep);
            return;
        }
        case 3: {
            // The + 1 lets the run also land after the last byte.
            const std::size_t at = random.Below(size + 1);
            Bytes run;
            if (size > 0 && random.OneIn(2)) {
                const std::size_t from = random.Below(size);
                const std::size_t count = std::min(size - from, 1 + random.Skewed(4096));
                // Copied out first, because vector::insert must not be given a range of the vector
                // it inserts into.
                run.assign(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                           bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
            } else {
                run = RandomRun(random, 1 + random.Skewed(4096));
            }
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
            recipe += " insert" + std::to_string(at) + "+" + std::to_string(run.size());
            return;
        }
        case 4: {
            // Joins the head of this mutant to the tail of a sample, possibly its own. A cut at
            // 100 and a tail from 400 of 1000 bytes give 700 bytes.
            const Sample& other = samples[random.Below(samples.size())];
            const std::size_t cut = random.Below(size + 1);
            const std::size_t from = random.Below(other.bytes.size() + 1);
            bytes.resize(cut);
            bytes.insert(bytes.end(), other.bytes.begin() + static_cast<std::ptrdiff_t>(from),
                         other.bytes.end());
            recipe +=
                " splice" + std::to_string(cut) + "<" + other.name + "@" + std::to_string(from);
            return;
        }
        case 5: {
            // A run of one record repeated: many local headers, many descriptor-flagged ones.
            if (size == 0) break;
            const std::size_t from = random.Below(size);
            const std::size_t count = std::min(size - from, 1 + random.Skewed(256));
            // 2 to 1002 copies, put before the original run, which stays: 3 copies of 30 bytes add
            // 90 and leave four in a row.
            const std::size_t times = 2 + random.Skewed(1000);
            Bytes runs;
            runs.reserve(count * times);
            for (std::size_t i = 0; i < times; ++i) {
                runs.insert(runs.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                            bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
            }
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(from), runs.begin(),
                         runs.end());
            recipe += " repeat" + std::to_string(from) + "+" + std::to_string(count) + "x" +
                      std::to_string(times);
            return;
        }
        case 6:
        case 7:
            recipe += " local";
            ChangeField(random, bytes, RecordKind::ZipLocalHeader, recipe);
            return;
        case 8:
            recipe += " central";
            ChangeField(random, bytes, RecordKind::ZipCentralHeader, recipe);
            return;
        case 9:
            recipe += " end";
            ChangeField(random, bytes, RecordKind::ZipEndRecord, recipe);
            return;
        default:
            recipe += " compound";
            ChangeField(random, bytes, RecordKind::CompoundHeader, recipe);
            return;
    }
    // Reached by the breaks above, when there is no byte to overwrite or repeat.
    recipe += " (empty)";
}

// Looks at the first four bytes only, while FindRecordFields searches at any offset and wants all
// eight signature bytes of a compound header. A file may thus pass here and still give no compound
// fields.
bool IsStructured(const Bytes& bytes) {
    static const unsigned char kZip[] = {0x50, 0x4B, 0x03, 0x04};
    static const unsigned char kCompound[] = {0xD0, 0xCF, 0x11, 0xE0};
    return bytes.size() >= 4 && (std::equal(kZip, kZip + 4, bytes.begin()) ||
                                 std::equal(kCompound, kCompound + 4, bytes.begin()));
}

}  // namespace

// `samples` must not be empty, as the picks index it unchecked. Their order matters too: the same
// seed and index choose by position.
Mutant MakeMutant(const std::vector<Sample>& samples, std::uint64_t seed, std::uint64_t index) {
    // The multiplier puts neighbouring seeds about 2^40 apart, so small indexes under two such
    // seeds do not start from the same state.
    SoakRandom random(seed * 0x100000001B3ull ^ index);
    // This discarded draw is part of the sequence; without it every later choice would shift.
    random.Next();
    // Half the mutants come from ZIP archives and compound documents, whose record fields
    // the field mutations change; the rest from any sample.
    std::vector<const Sample*> structured;
    for (const Sample& each : samples) {
        if (IsStructured(each.bytes)) structured.push_back(&each);
    }
    const Sample& sample = !structured.empty() && random.OneIn(2)
                               ? *structured[random.Below(structured.size())]
                               : samples[random.Below(samples.size())];
    Mutant mutant{sample.bytes, sample.extension, sample.name + ":"};
    // One mutation in about 79% of mutants, two in 18%, three in 4%.
    const std::size_t mutations = 1 + random.Skewed(2);
    for (std::size_t i = 0; i < mutations; ++i)
        Mutate(random, mutant.bytes, samples, mutant.recipe);
    // May draw the extension the sample already had. The recipe does not mention this change.
    if (random.OneIn(2)) mutant.extension = kExtensions[random.Below(std::size(kExtensions))];
    return mutant;
}

}  // namespace vextor::soak

