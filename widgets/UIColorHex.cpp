/*
 * Reads a colour from the first six characters of hex text, two digits for each of red, green and
 * blue.
 */
#include "widgets/UIColorHex.h"

#include <QtCore/QString>

UIColor UIColorHex::colorWithHexColorString(const QString& text, double alpha) {
    // "e358" is too short and gives nil; anything after the sixth character is ignored.
    if (text.size() < 6) return UIColor();
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const QStringView pair = QStringView(text).mid(2 * i, 2);
        // toInt alone would take a sign or spaces; only two hex digits count.
        for (const QChar c : pair) {
            if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
                return UIColor();
        }
        channels[i] = pair.toInt(&ok, 16);
        if (!ok) return UIColor();
    }
    // "e35850" gives channels 227, 88 and 80, so red is 227 / 255 ≈ 0.89; alpha is passed on
    // unchanged.
    return UIColor::colorWithRed(channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0, alpha);
}

UIColor UIColorHex::colorWithHexColorString(const QString& text) {
    return colorWithHexColorString(text, 1);
}
