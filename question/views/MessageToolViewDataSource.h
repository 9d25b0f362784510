#pragma once

#include "platform/foundation/DelegateAnswer.h"

#include <QtCore/QtGlobal>
#include <memory>

class UIView;

// The panels the answer bar shows in place of the keyboard (states 1 and 2).
class MessageToolViewDataSource {
public:
    virtual ~MessageToolViewDataSource() = default;
    virtual DelegateAnswer<std::shared_ptr<UIView>> inputViewCustomKeyboardForState(quint64 /*state*/) {
        return std::nullopt;
    }
};
