#pragma once

#include "platform/geometry/CGFloat.h"

#include <QtCore/QLocale>
#include <QtCore/QString>

// Debug output of geometry: the shortest text that reads back as the same
// value, so nothing looks rounded when it is not.
inline QString debugNumber(CGFloat v) {
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}
