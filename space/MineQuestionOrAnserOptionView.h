#pragma once

#include "platform/ui/UIView.h"

#include <functional>

class TimeOptionView;
class UIButton;

// The time filter popup of the my-questions (type 1) and my-replies (type 2)
// lists: edits and stores that list's time choice; any other type edits
// nothing. The list reads the choice back after confirmHandler.
class MineQuestionOrAnserOptionView : public UIView {
public:
    static QString nibName() { return QStringLiteral("MineQuestionOrAnserOptionView"); }
    static std::vector<std::shared_ptr<UIView>> makeNibViews();
    // A new popup from the resource, filled from the type's stored choice.
    static std::shared_ptr<MineQuestionOrAnserOptionView> optionViewWithType(quint64 type);

    std::function<void()> cancelHandler;
    std::function<void()> confirmHandler;

    std::shared_ptr<TimeOptionView> timeOptionView() const { return timeOptionView_.lock(); }
    std::shared_ptr<UIButton> cancelButton() const { return cancelButton_.lock(); }
    std::shared_ptr<UIButton> confirmButton() const { return confirmButton_.lock(); }

    quint64 optionViewType() const { return optionViewType_; }
    // Sets the type and fills the panel from its stored choice.
    void setOptionViewType(quint64 type);
    void initData();

    void cancelClik(UIButton& sender);
    // Saves; on success confirmHandler runs 0.2 s later.
    void confirmClick(UIButton& sender);
    // False, with a toast and nothing stored, for a custom range missing a day.
    bool saveData();

    void awakeFromNib() override;

protected:
    explicit MineQuestionOrAnserOptionView(const CGRect& frame);

private:
    void buildResourceViews();

    std::weak_ptr<TimeOptionView> timeOptionView_;
    std::weak_ptr<UIButton> cancelButton_;
    std::weak_ptr<UIButton> confirmButton_;
    quint64 optionViewType_ = 0;
};
