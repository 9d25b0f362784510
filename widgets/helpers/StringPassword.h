#pragma once

#include <QtCore/QString>

// Digests of a text as lower-case hexadecimal. The whole UTF-8 form is
// digested, a U+0000 inside the text included.
namespace StringPassword {

// MD5 (RFC 1321): 32 digits.
QString md5(const QString& text);
// SHA-1 (FIPS 180): 40 digits.
QString sha1(const QString& text);

}  // namespace StringPassword
