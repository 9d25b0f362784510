#pragma once
#include "platform/foundation/DelegateAnswer.h"

#include <QtCore/QtGlobal>

// What the chosen-columns grid asks and tells. Held weakly by the grid.
class SelectedViewDataSource {
public:
    virtual ~SelectedViewDataSource() = default;
    // Leading buttons that are fixed; unanswered: none.
    virtual DelegateAnswer<qint64> selectedViewMaxNoEditCount() { return std::nullopt; }
};

class SelectedViewDetegate {
public:
    virtual ~SelectedViewDetegate() = default;
    virtual Implemented selectedViewDidSelectedButtonIndex(qint64) { return Implemented::no; }
    // The grid takes a button out only for a delegate that handles deletion,
    // so it asks first; answer true together with overriding the message.
    virtual bool answersSelectedViewDidDeletedButtonIndex() const { return false; }
    virtual Implemented selectedViewDidDeletedButtonIndex(qint64) { return Implemented::no; }
    virtual Implemented selectedViewDidMovedFromIndex(qint64 /*from*/, qint64 /*to*/) {
        return Implemented::no;
    }
};
