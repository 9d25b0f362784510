#pragma once

#include "platform/foundation/DelegateAnswer.h"

#include <QtCore/QtGlobal>

class HeaderButton;
class RoleView;

// Taps and long presses on a role strip. The chosen role is the button's
// object; its picture and name are the button's normal-state image and title.
class RoleViewDelegate {
public:
    virtual ~RoleViewDelegate() = default;
    virtual Implemented roleViewDidSelectedHeaderButton(RoleView&, HeaderButton&) { return Implemented::no; }
    virtual Implemented roleViewDidSelectedItemAtIndex(RoleView&, qint64 /*index*/) {
        return Implemented::no;
    }
    virtual Implemented roleViewLongPressedHeaderButton(RoleView&, HeaderButton&) { return Implemented::no; }
    virtual Implemented roleViewPluButtonClick(RoleView&) { return Implemented::no; }
};
