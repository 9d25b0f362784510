#pragma once

// Glue between Qt and ICU for the date classes. Include from .cpp files only:
// it pulls in ICU headers.

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <cmath>
#include <memory>

namespace icudates {

inline icu::UnicodeString toIcu(const QString& s) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()), int32_t(s.size()));
}

inline QString fromIcu(const icu::UnicodeString& u) {
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

inline UDate toUDate(const QDateTime& d) {
    return UDate(d.toMSecsSinceEpoch());
}

inline QDateTime fromUDate(UDate u) {
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(u)), Qt::UTC);
}

// Null for an unknown id.
std::unique_ptr<icu::TimeZone> createZone(const QString& id);
// The canonical ICU name, or a null QString when ICU cannot read it.
QString canonicalLocale(const QString& name);

// Resolves an explicit zone id or locale name: empty or unknown means the device's.
QString resolveZone(const QString& id);
QString resolveLocale(const QString& name);

}  // namespace icudates
