#pragma once

#include "platform/ui/UIButton.h"

class SKTag;

// The button that draws one tag record; it keeps the record it was built from.
class SKTagButton : public UIButton {
public:
    // Null for a null record.
    static std::shared_ptr<SKTagButton> buttonWithTag(const std::shared_ptr<SKTag>& tag);

    const std::shared_ptr<SKTag>& tagItem() const { return tagItem_; }
    void setTagItem(const std::shared_ptr<SKTag>& tag) { tagItem_ = tag; }

protected:
    SKTagButton();

private:
    std::shared_ptr<SKTag> tagItem_;
};
