#pragma once
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

// One headline of the top-line list: its text, one entry per picture slot
// and the number beside the icon. The height is -1 until a row has measured it.
class TopLineModel {
public:
    QString question;
    QStringList imageUrls;
    qint64 count = 0;
    double cellHeight = -1;
};
