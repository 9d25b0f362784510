#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"

#include <QtCore/QString>

class MJHorizMenu;

// What a scrolling menu row shows. Held weakly by the menu and asked on
// every reload.
class MJHorizMenuDataSource {
public:
    virtual ~MJHorizMenuDataSource() = default;
    virtual qint64 numberOfItemsForHorizMenu(MJHorizMenu& menu) = 0;
    virtual UIColor backgroundColorForHorizMenu(MJHorizMenu& menu) = 0;
    // The background of the selected item.
    virtual UIImage selectedItemImageForHorizMenu(MJHorizMenu& menu) = 0;
    // horizMenu:titleForItemAtIndex:, named by its second part as the
    // delegate's horizMenu:itemSelectedAtIndex: is.
    virtual QString titleForItemAtIndex(MJHorizMenu& menu, qint64 index) = 0;
    // The item marked selected after a reload; unanswered: none.
    virtual DelegateAnswer<qint64> defaultIndexSelected() { return std::nullopt; }
};
