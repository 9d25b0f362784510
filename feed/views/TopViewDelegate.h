#pragma once
#include "platform/foundation/DelegateAnswer.h"

#include <QtCore/QStringList>

class TopView;

// Titles and start values of the column bar. Held weakly by the bar.
class TopViewDataSource {
public:
    virtual ~TopViewDataSource() = default;
    virtual DelegateAnswer<QStringList> titlesForMenu() { return std::nullopt; }
    virtual DelegateAnswer<qint64> defaultMenuIndexSelected() { return std::nullopt; }
    // Yes opens the editor at the bar's first layout pass.
    virtual DelegateAnswer<bool> defaultExpandState() { return std::nullopt; }
};

// Every tap of the column bar. Held weakly by the bar.
class TopViewDelegate {
public:
    virtual ~TopViewDelegate() = default;
    virtual Implemented topViewExpandChanged(bool) { return Implemented::no; }
    virtual Implemented topViewEditModeChanged(bool) { return Implemented::no; }
    virtual Implemented topViewMenuSelectedAtIndex(qint64) { return Implemented::no; }
    virtual Implemented topViewSwitchClick(TopView&) { return Implemented::no; }
    virtual Implemented topViewSettingClick(TopView&) { return Implemented::no; }
};
