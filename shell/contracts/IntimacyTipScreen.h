#pragma once
#include "platform/geometry/CGRect.h"

#include <QtCore/QString>

// The intimacy rules popup (three tabs, one rule picture each) as its
// openers see it. The honors folder registers the view under typeName();
// openers make it by name, so they never include that folder.
class IntimacyTipScreen {
public:
    static QString typeName() { return QStringLiteral("IntimacyTipView"); }
    virtual ~IntimacyTipScreen() = default;

    // Builds the popup for `frame` (the tab width is a third of its width).
    virtual void initWithFrame(const CGRect& frame) = 0;
    // Covers the app's layout container, topmost, without animation.
    virtual void alertView() = 0;
    // Selects the tab 5000 + index as a tap on it would.
    virtual void selectedIdex(long index) = 0;

    // Makes the registered popup by name, builds it for `frame`, shows it
    // and selects `index`; false, with nothing shown, when none is
    // registered.
    static bool open(const CGRect& frame, long index);
};
