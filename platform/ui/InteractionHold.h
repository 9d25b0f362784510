#pragma once
#include <QtCore/QtGlobal>

#include <memory>

// One taker's share of the application's ignoring of interaction events
// (UIApplication::beginIgnoringInteractionEvents): taken when made, given
// back once, by release() or when the last owner lets go, whichever comes
// first. A transition keeps one for as long as it runs, so however it ends
// (finished, cut short, its controller gone) the window hears again.
class InteractionHold {
public:
    static std::shared_ptr<InteractionHold> take();
    ~InteractionHold();
    InteractionHold(const InteractionHold&) = delete;
    InteractionHold& operator=(const InteractionHold&) = delete;

    void release();
    bool isHeld() const { return held_; }

private:
    InteractionHold();
    // The application's count it belongs to: a count reset meanwhile owes it nothing.
    quint64 generation_ = 0;
    bool held_ = true;
};
