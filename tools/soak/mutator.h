// Mutants of real files for the soak. Each is made from the seed and its own index alone, so
// that any one of them can be made again, on any machine, without making the others.
#ifndef VEXTOR_SOAK_MUTATOR_H
#define VEXTOR_SOAK_MUTATOR_H

#include <cstdint>
#include <string>
#include <vector>

namespace vextor::soak {

struct Sample {
    std::string name;       // file name, for the recipe
    std::string extension;  // without the dot; empty when the name has none
    std::vector<unsigned char> bytes;
};

struct Mutant {
    std::vector<unsigned char> bytes;
    std::string extension;  // the name's extension: the sample's own or another; may be empty
    std::string recipe;     // the sample and the mutations, in the order applied
};

Mutant MakeMutant(const std::vector<Sample>& samples, std::uint64_t seed, std::uint64_t index);

}  // namespace vextor::soak

#endif
