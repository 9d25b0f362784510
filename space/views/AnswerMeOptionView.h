#pragma once

#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"

#include <functional>

class RadioButton;
class TimeOptionView;
class UIButton;
class UILabel;

// The filter popup of the answers-to-me list: two independent check boxes
// for the kinds of replies and the time choice. Edits and stores the
// answers-to-me group; the list reads it back after confirmHandler.
class AnswerMeOptionView : public UIView, public UITableViewDataSource, public UITableViewDelegate {
public:
    static QString nibName() { return QStringLiteral("AnswerMeOptionView"); }
    static std::vector<std::shared_ptr<UIView>> makeNibViews();
    // A new popup from the resource, styled and filled from the store.
    static std::shared_ptr<AnswerMeOptionView> answerMeOptionView();

    std::function<void()> cancelHandler;
    std::function<void()> confirmHandler;

    std::shared_ptr<RadioButton> questionButton() const { return questionButton_.lock(); }
    std::shared_ptr<RadioButton> answerButton() const { return answerButton_.lock(); }
    std::shared_ptr<UILabel> tilteLabel() const { return tilteLabel_.lock(); }
    std::shared_ptr<UILabel> customTilteLabel() const { return customTilteLabel_.lock(); }
    std::shared_ptr<UIButton> cancelButton() const { return cancelButton_.lock(); }
    std::shared_ptr<UIButton> confirmButton() const { return confirmButton_.lock(); }
    std::shared_ptr<UIView> sepView() const { return sepView_.lock(); }
    std::shared_ptr<TimeOptionView> timeOptionView() const { return timeOptionView_.lock(); }

    void initData();
    void cancelClik(UIButton& sender);
    // Saves; on success confirmHandler runs at once.
    void confirmClick(UIButton& sender);
    void questionClick(RadioButton& sender);
    void answerClick(RadioButton& sender);
    // False, with a toast and nothing stored (the boxes included), for a
    // custom range missing a day.
    bool saveData();

    void awakeFromNib() override;
    void layoutSubviews() override;

    // Declared roles with nothing to show.
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return 0; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const IndexPath&) override {
        return nullptr;
    }

protected:
    explicit AnswerMeOptionView(const CGRect& frame);

private:
    void buildResourceViews();

    std::weak_ptr<RadioButton> questionButton_;
    std::weak_ptr<RadioButton> answerButton_;
    std::weak_ptr<UILabel> tilteLabel_;
    std::weak_ptr<UILabel> customTilteLabel_;
    std::weak_ptr<UIButton> cancelButton_;
    std::weak_ptr<UIButton> confirmButton_;
    std::weak_ptr<UIView> sepView_;
    std::weak_ptr<TimeOptionView> timeOptionView_;
};
