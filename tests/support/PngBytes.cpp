/*
 * Encodes pictures as PNG bytes in memory; solidPng fills an ARGB image and sends it through
 * pngBytes.
 */
#include "tests/support/PngBytes.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray solidPng(QSize size, const QColor& colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return pngBytes(image);
}
