#pragma once
#include <QtCore/QString>
#include <QtCore/QtGlobal>

// The record a hand-laid question row is measured from (NewQuestionLayout).
class NewQuestionModel {
public:
    QString title;
    QString content;
    QString imageUrl;
    QString state;
    qint64 answerCount = 0;
};
