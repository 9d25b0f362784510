/*
 * Wraps one mt19937 behind a mutex; every public draw, and seeding, takes the lock, and draw()
 * assumes it is held.
 */
#include "platform/foundation/Random.h"

#include <limits>

Random::Random() {
    std::random_device device;
    // Two 32-bit entropy draws form the 64-bit seed.
    seed((quint64(device()) << 32) | device());
}

Random::Random(quint64 seed) {
    this->seed(seed);
}

Random& Random::shared() {
    static Random source;
    return source;
}

void Random::seed(quint64 seed) {
    // Both halves go into the seed sequence, so all 64 bits of the seed matter.
    std::seed_seq sequence{quint32(seed), quint32(seed >> 32)};
    std::lock_guard lock(mutex_);
    engine_.seed(sequence);
}

quint32 Random::draw() {
    return quint32(engine_());
}

qint64 Random::uniform(qint64 n) {
    if (n <= 1) return 0;
    std::lock_guard lock(mutex_);
    // Reject the lowest (2^k mod n) values so every residue is equally likely.
    if (n <= qint64(std::numeric_limits<quint32>::max()) + 1) {
        const quint64 range = quint64(n);
        // For example, n = 3 gives floor = 2^32 mod 3 = 1: only r = 0 is redrawn, and the
        // remaining 2^32 - 1 values split evenly over 0, 1 and 2.
        const quint64 floor = (quint64(1) << 32) % range;
        quint64 r;
        do r = draw();
        while (r < floor);
        return qint64(r % range);
    }
    const quint64 range = quint64(n);
    // 0 - range wraps to 2^64 - n, whose remainder mod n equals 2^64 mod n.
    const quint64 floor = (0 - range) % range;  // 2^64 mod n
    quint64 r;
    do r = (quint64(draw()) << 32) | draw();
    while (r < floor);
    return qint64(r % range);
}

quint32 Random::next32() {
    std::lock_guard lock(mutex_);
    return draw();
}

bool Random::bit() {
    std::lock_guard lock(mutex_);
    // Returns the top bit of one draw.
    return draw() >> 31;
}
