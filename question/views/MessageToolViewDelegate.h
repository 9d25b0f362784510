#pragma once

#include "platform/foundation/DelegateAnswer.h"

#include <QtCore/QtGlobal>

class MessageToolView;

// The owner's say over the answer bar. Each question is asked only when
// answered; no answer counts as YES.
class MessageToolViewDelegate {
public:
    virtual ~MessageToolViewDelegate() = default;
    // Whether the user may write now; NO shows the role panel instead.
    virtual DelegateAnswer<bool> messageToolViewShouldBeginEditing(MessageToolView&) { return std::nullopt; }
    // "换一批" was tapped (after the bar switched to the role panel).
    virtual Implemented messageToolViewDidSwitched(MessageToolView&) { return Implemented::no; }
    virtual DelegateAnswer<bool> messageToolViewShouldSwitchToState(MessageToolView&, quint64 /*state*/) {
        return std::nullopt;
    }
    // Asked at Send before anything is cleared: NO keeps the text and the
    // keyboard (an answer still on its way, say).
    virtual DelegateAnswer<bool> messageToolViewShouldSend(MessageToolView&) { return std::nullopt; }
};
