/*
 * Parses a portrait tag strictly and maps it to a built-in portrait name, or to the placeholder
 * when the tag names none.
 */
#include "api/records/DefaultAvatar.h"

namespace DefaultAvatar {

QString placeholderImageName() {
    return QStringLiteral("ic_answer_photo_default");
}

int indexForTag(const QString& tag) {
    if (tag.isEmpty() || tag.size() > 2) return -1;
    // Rejects "05" and "00", so each portrait has exactly one tag.
    if (tag.size() == 2 && tag[0] == u'0') return -1;
    int n = 0;
    for (QChar c : tag) {
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    // "25" passes the digit loop, but 25 is not below 22, so it gives -1.
    return n < kCount ? n : -1;
}

QString imageNameForTag(const QString& tag) {
    const int n = indexForTag(tag);
    return n < 0 ? placeholderImageName() : QStringLiteral("headicon_%1").arg(n);
}

}  // namespace DefaultAvatar
