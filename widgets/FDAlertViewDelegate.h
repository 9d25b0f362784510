#pragma once

#include "platform/foundation/DelegateAnswer.h"

#include <QtCore/QtGlobal>

class FDAlertView;

// Told which button of an alert form was pressed. Optional; held weakly.
class FDAlertViewDelegate {
public:
    virtual ~FDAlertViewDelegate() = default;
    // `index`: the position of the pressed button's title among the titles,
    // the first equal title counting.
    virtual Implemented alertViewClickedButtonAtIndex(FDAlertView&, qint64 /*index*/) {
        return Implemented::no;
    }
};
