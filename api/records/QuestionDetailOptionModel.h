#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// One entry of an answer's tool bar on the question page.
class QuestionDetailOptionModel : public Record {
    ZEPH_RECORD(QuestionDetailOptionModel)
public:
    enum Type : quint64 {
        WrongHeadPicture = 1,  // report a wrong head picture
        Delete = 2,
        Boring = 3,
        ViewAuthor = 4,
        Reply = 5,
        Pin = 6,
    };

    QuestionDetailOptionModel() = default;
    explicit QuestionDetailOptionModel(quint64 type, bool isDisabled = false)
        : optionType(type), disabled(isDisabled) {}

    quint64 optionType = 0;
    bool disabled = false;  // shown disabled (the pin option when pinning is not possible now)
    bool optioned = false;  // kept, not read

    // What the tool-bar cell shows: the label, and the normal and highlighted
    // icon names; null for an unknown type.
    QString label() const;
    QString iconName() const;
    QString highlightedIconName() const;
};
