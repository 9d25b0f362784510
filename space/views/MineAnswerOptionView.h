#pragma once

#include "space/popups/AttendTimePopupView.h"

// The earlier time filter popup of the my-replies list, which stores each
// choice the moment it is made: confirm only runs confirmHandler, and
// cancel keeps what was stored. No screen opens it.
class MineAnswerOptionView : public AttendTimePopupView {
public:
    static QString nibName() { return QStringLiteral("MineAnswerOptionView"); }
    static std::vector<std::shared_ptr<UIView>> makeNibViews();
    // A new popup from the resource, filled from the my-replies choice.
    static std::shared_ptr<MineAnswerOptionView> mineQuestionOptionView();

    // Runs confirmHandler at once; checks and stores nothing.
    void confirmClick(UIButton& sender) override;

    void awakeFromNib() override;

protected:
    explicit MineAnswerOptionView(const CGRect& frame);

private:
    void storeChoice();
};
