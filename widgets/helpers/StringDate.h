#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

// Reading a text of seconds as a date.
namespace StringDate {

// The text's leading number (as Strings::doubleValue reads it) as seconds
// since 1970, at double precision so that today's times keep their
// milliseconds. No number reads 0 (1970); a value no date can hold gives an
// invalid date.
QDateTime date(const QString& text);

}  // namespace StringDate
