#pragma once
#include "platform/ui/UIButton.h"

#include <QtCore/QtGlobal>

#include <memory>

// A button that carries an object and an index for the caller, so one action
// can serve a list of buttons.
class CustomBaseButton : public UIButton {
public:
    static std::shared_ptr<CustomBaseButton> create(const CGRect& frame = CGRect());

    std::shared_ptr<void> object() const { return object_; }
    void setObject(std::shared_ptr<void> object) { object_ = std::move(object); }
    qint64 index() const { return index_; }
    void setIndex(qint64 index) { index_ = index; }

protected:
    explicit CustomBaseButton(const CGRect& frame) : UIButton(frame) {}

private:
    std::shared_ptr<void> object_;
    qint64 index_ = 0;
};
