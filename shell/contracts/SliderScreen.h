#pragma once
#include <QtCore/QString>

#include <memory>

class UIView;

// The slide-to-confirm control as the shell's test screen sees it. The roles
// folder registers the control under typeName(); the shell makes it by name,
// so it never includes that folder.
class SliderScreen {
public:
    static QString typeName() { return QStringLiteral("SliderView"); }
    virtual ~SliderScreen() = default;

    // Where the knob rests, 0 at the start and 1 at the end.
    virtual void setValue(double value) = 0;

    // A new registered control; null when none is registered.
    static std::shared_ptr<UIView> sliderView();
};
