#pragma once

#include <QtCore/QtGlobal>

// How many views and controllers (of every class) are alive in the process.
// Tests compare the counts before and after a walk through the screens to
// catch a screen that keeps itself alive.
class LiveObjectCount {
public:
    static qint64 views();
    static qint64 controllers();

    // Called by the UIView and UIViewController constructors and destructors.
    static void viewCreated();
    static void viewDestroyed();
    static void controllerCreated();
    static void controllerDestroyed();
};
