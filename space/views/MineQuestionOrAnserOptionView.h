#pragma once

#include "space/popups/AttendTimePopupView.h"

// The time filter popup of the my-questions (type 1) and my-replies (type 2)
// lists: edits and stores that list's time choice; any other type edits
// nothing. The list reads the choice back after confirmHandler.
class MineQuestionOrAnserOptionView : public AttendTimePopupView {
public:
    static QString nibName() { return QStringLiteral("MineQuestionOrAnserOptionView"); }
    static std::vector<std::shared_ptr<UIView>> makeNibViews();
    // A new popup from the resource, filled from the type's stored choice.
    static std::shared_ptr<MineQuestionOrAnserOptionView> optionViewWithType(quint64 type);

    quint64 optionViewType() const { return optionViewType_; }
    // Sets the type and fills the panel from its stored choice.
    void setOptionViewType(quint64 type);
    void initData();

    // Saves; on success confirmHandler runs 0.2 s later.
    void confirmClick(UIButton& sender) override;
    // False, with a toast and nothing stored, for a custom range missing a day.
    bool saveData();

protected:
    explicit MineQuestionOrAnserOptionView(const CGRect& frame);

private:
    quint64 optionViewType_ = 0;
};
