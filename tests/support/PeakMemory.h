#pragma once
// The process's peak resident memory, for the tests and benchmarks that
// show a reply costs about its limit. Header-only; Linux (/proc), else no
// figure.

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#if defined(__SANITIZE_ADDRESS__)
#define ZEPH_PEAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEPH_PEAK_SANITIZED 1
#endif
#endif
#ifndef ZEPH_PEAK_SANITIZED
#define ZEPH_PEAK_SANITIZED 0
#endif
#if ZEPH_PEAK_SANITIZED
// The sanitizer's own; gcc ships no header for it.
extern "C" void __sanitizer_purge_allocator();
#else
#include <malloc.h>
#endif

// Built with the address sanitizer, whose quarantine of freed blocks must
// be off for a figure to mean anything.
inline constexpr bool kPeakMemorySanitized = ZEPH_PEAK_SANITIZED;

// Peak resident memory in KiB since the last reset; -1 when the system does
// not tell.
inline qint64 peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts the peak afresh from what is resident now; false when the system
// cannot.
inline bool resetPeakResident() {
    // What an earlier case freed is handed back first: kept by the
    // allocator, it would be reused unseen and the next figure read low.
#if ZEPH_PEAK_SANITIZED
    __sanitizer_purge_allocator();
#else
    malloc_trim(0);
#endif
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}
