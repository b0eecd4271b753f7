#include "platform/randomsource.h"

namespace platform {

int RandomSource::nextByte()
{
    // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
    state_ = state_ * 134775813u + 1u;
    return static_cast<int>(state_ >> 24);
}

RandomSource &programRandom()
{
    static RandomSource source;
    return source;
}

} // namespace platform
