#pragma once
#include <QtCore/QString>

class UIColor;

// The badge guide (a full-screen picture that explains how a badge is
// earned, with a one-line title and a close button) as the screens that
// open it see it. The honors folder registers the view that shows it under
// typeName(); openers reach it by name, so they never include that folder.
class HonourGuideScreen {
public:
    static QString typeName() { return QStringLiteral("HonourGuideView"); }
    virtual ~HonourGuideScreen() = default;

    // Builds a new guide and shows it modally until its close button is
    // tapped. The title is shown as given, in its colour, over the picture's
    // top edge; the page has the background colour.
    virtual void alertGuideViewWithImageName(const QString& imageName, const QString& tipText,
                                             const UIColor& tipTextColor, const UIColor& backgroundColor) = 0;

    // Makes the registered guide by name and shows it; false, with nothing
    // shown, when none is registered.
    static bool alertGuide(const QString& imageName, const QString& tipText, const UIColor& tipTextColor,
                           const UIColor& backgroundColor);
};
