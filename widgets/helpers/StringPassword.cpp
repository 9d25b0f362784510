/*
 * Both digests encode the text as UTF-8, hash it with QCryptographicHash and return the hex bytes
 * as a Latin-1 string.
 */
#include "widgets/helpers/StringPassword.h"

#include <QtCore/QCryptographicHash>

namespace StringPassword {

namespace {

QString digest(const QString& text, QCryptographicHash::Algorithm algorithm) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), algorithm).toHex());
}

}  // namespace

QString md5(const QString& text) {
    return digest(text, QCryptographicHash::Md5);
}

QString sha1(const QString& text) {
    return digest(text, QCryptographicHash::Sha1);
}

}  // namespace StringPassword
