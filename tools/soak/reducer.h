// Makes a failing mutant small: removes runs of bytes, halving their length, for as long as
// what is left still fails in the same way. Each try is classified in a child process of this
// program, so that a crash or a hang ends only that child.
#ifndef VEXTOR_SOAK_REDUCER_H
#define VEXTOR_SOAK_REDUCER_H

#include <string>
#include <vector>

namespace vextor::soak {

// How a mutant failed, as scripts/soak names it.
enum class Failure { Crash, Hang, Left, Changed, Unstable };

bool ParseFailure(const std::wstring& name, Failure& failure);

// The smallest bytes found that still fail as `failure` does, within `tries` classifications;
// `extension` (without the dot) names each try as the mutant was named. False, and `bytes`
// untouched, when they do not fail that way on their own.
bool Reduce(std::vector<unsigned char>& bytes, const std::wstring& extension, Failure failure,
            double msPerMiB, unsigned tries);

}  // namespace vextor::soak

#endif
