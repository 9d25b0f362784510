#pragma once
#include "platform/foundation/DelegateAnswer.h"

#include <QtCore/QtGlobal>

class MJHorizMenu;

// Told when the user (or setSelectedIndex) selects an item. Held weakly.
class MJHorizMenuDelegate {
public:
    virtual ~MJHorizMenuDelegate() = default;
    virtual Implemented itemSelectedAtIndex(MJHorizMenu&, qint64 /*index*/) { return Implemented::no; }
};
