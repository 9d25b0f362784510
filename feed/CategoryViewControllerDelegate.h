#pragma once
#include "platform/foundation/DelegateAnswer.h"

#include <QtCore/QtGlobal>

// What the column editor tells the home pager. Positions count the two
// fixed columns; -1 stands for none. Change types: 0 added, 1 deleted,
// 2 reordered. Held weakly by the editor.
class CategoryViewControllerDelegate {
public:
    virtual ~CategoryViewControllerDelegate() = default;
    virtual Implemented categoryViewControllerViewExpand(bool /*expanded*/) { return Implemented::no; }
    virtual Implemented categoryViewControllerDidSelectedAtIndex(qint64 /*index*/) { return Implemented::no; }
    virtual Implemented categoryViewControllerItemChangedType(quint64 /*type*/, qint64 /*fromIndex*/,
                                                              qint64 /*toIndex*/, qint64 /*selectedIndex*/) {
        return Implemented::no;
    }
};
