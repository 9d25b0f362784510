#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <cstddef>
#include <cstdint>

// What every fuzz program shares: the application object, a quiet log and a
// scratch folder, and a loud stop when a check fails.
namespace fuzz_support {

// Creates the (headless) application once; Qt's log goes nowhere, since a
// damaged input is expected to be logged and the log would drown the run.
void startApplication();

// A folder of this process's own, removed at exit; on /dev/shm when there is one.
QString scratchFolder();

QByteArray bytesOf(const uint8_t* data, size_t size);

// Reports a disagreement with the reference and stops the run (a finding).
[[noreturn]] void fail(const char* what, const QByteArray& detail = {});

// Splits the input into fields at 0xFF bytes (never part of UTF-8 text).
QList<QByteArray> fieldsOf(const QByteArray& input, int maxFields);

}  // namespace fuzz_support
