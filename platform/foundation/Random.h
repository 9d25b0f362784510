#pragma once

#include <QtCore/QtGlobal>
#include <mutex>
#include <random>

// The app's source of random numbers. Code draws from Random::shared(); a
// test seeds it (or a Random of its own) to make every draw reproducible, and
// can predict the draws with another Random built from the same seed. The
// sequence for a seed is the same on every machine and standard library.
class Random {
public:
    // Seeded from the system's entropy.
    Random();
    explicit Random(quint64 seed);
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    // The process-wide source. Safe to use from any thread.
    static Random& shared();

    // Restarts the sequence of this seed.
    void seed(quint64 seed);

    // Uniform in [0, n) without modulo bias; 0 when n <= 0.
    qint64 uniform(qint64 n);
    // A uniform 32-bit value.
    quint32 next32();
    // One fair bit.
    bool bit();

private:
    quint32 draw();  // caller holds mutex_

    std::mutex mutex_;
    std::mt19937 engine_;
};
