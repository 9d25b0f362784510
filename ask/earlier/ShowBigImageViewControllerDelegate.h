#pragma once

#include "platform/foundation/DelegateAnswer.h"

#include <QtCore/QtGlobal>

// Told when the big picture viewer's user deleted a picture.
class ShowBigImageViewControllerDelegate {
public:
    virtual ~ShowBigImageViewControllerDelegate() = default;
    // The index the removed picture had.
    virtual Implemented imageViewControllerDeleteAtIndex(qint64 /*index*/) { return Implemented::no; }
};
