#pragma once

#include <QtCore/QString>

class QDebug;

// A failure as a value: where it comes from, a code and a readable message.
struct Error {
    QString domain;
    qint64 code = 0;
    QString message;

    Error() = default;
    Error(QString d, qint64 c, QString m = {}) : domain(std::move(d)), code(c), message(std::move(m)) {}

    friend bool operator==(const Error&, const Error&) = default;
};

QDebug operator<<(QDebug dbg, const Error& e);
