#pragma once
// The program's one source of random numbers: a 32-bit linear congruential
// generator that starts from 0 at every start and is never reseeded, so every
// run draws the same sequence.

#include <cstdint>

namespace platform {

class RandomSource {
public:
    RandomSource(const RandomSource &) = delete;
    RandomSource &operator=(const RandomSource &) = delete;

    // Advances the state and gives its top eight bits, 0..255.
    int nextByte();

private:
    RandomSource() = default;
    friend RandomSource &programRandom();
    // Defined only by tests, which need every test to start from a fresh state.
    friend struct RandomSourceTestAccess;

    std::uint32_t state_ = 0;
};

RandomSource &programRandom();

} // namespace platform
