#pragma once
#include <QtCore/QString>

#include <memory>

class UIButton;

// The bubble at the top of the answer composer holding the text being
// answered: an untouchable button sized to its title.
class ComposerBubble {
public:
    static std::shared_ptr<UIButton> create();
    // Sets the title and sizes the bubble to it, at most the screen's width
    // less 120 points of text.
    static void showText(UIButton& bubble, const QString& title);
};
