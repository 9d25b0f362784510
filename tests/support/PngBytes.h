#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtGui/QColor>

class QImage;

// A picture as the PNG bytes a server would send for it.
QByteArray pngBytes(const QImage& image);
// A picture of one colour, as PNG bytes.
QByteArray solidPng(QSize size, const QColor& colour);
