#pragma once
#include "platform/geometry/CGFloat.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class LayoutConstraint;
class UIButton;
class UILabel;
class UIScrollView;
class UIView;
class UIViewController;

// The edit mode the follow lists share: the "编辑"/"取消" button of the
// screen's own navigation item, and the white bottom bar whose red button
// (a trash icon, "X" and the count of marked rows) unfollows every marked
// row at once. The screen keeps its rows and marks; this keeps the views.
class AttentionEditBar {
public:
    static constexpr CGFloat kBarHeight = 40;
    static constexpr CGFloat kRowHeight = 64.5;
    // The avatar's leading offset in a row, by mode.
    static constexpr CGFloat kNormalIconLeading = 10;
    static constexpr CGFloat kEditIconLeading = 50;

    static QString editText();            // "编辑"
    static QString cancelText();          // "取消"
    static QString lastPageText();        // "已到最后一页"
    static QString unfollowText();        // "取消关注"
    static QString unfollowDoneText();    // "取消关注成功"
    static QString unfollowFailedText();  // "取消关注失败"
    static QString trashImageName();      // "btn_delete_answer"

    // Builds the bar and its button on `view` (the screen's root), the
    // button running `batchAction`, placed for normal mode.
    static std::unique_ptr<AttentionEditBar> install(UIView& view, std::function<void()> batchAction);
    ~AttentionEditBar();

    // The navigation item's edit button (40 × 40, right-aligned, system 14),
    // put after a −10 fixed space as the screen's only right items.
    static std::shared_ptr<UIButton> installEditButton(UIViewController& screen,
                                                       std::function<void(UIButton&)> action);

    UIView* bottonView() const { return bottonView_.get(); }
    UIButton* barButton() const { return barButton_.get(); }
    UILabel* numberLabel() const { return numberLabel_.get(); }

    // Edit mode: the bar on the screen's bottom edge and the list's bottom
    // inset 40; normal mode: the bar 40 below it, hidden, insets 0.
    void place(bool edit, UIScrollView& list);
    void setCount(qint64 count);

    // A row's check button (unchecked / checked pictures), added to the
    // row's content 15 from its left, centred; shown only in edit mode.
    static std::shared_ptr<UIButton> addCheckButton(UIView& content);

    // The non-empty ids in the order given, joined by "," ("" when none).
    static QString joinIds(const QStringList& ids);

private:
    AttentionEditBar() = default;

    std::shared_ptr<UIView> bottonView_;
    std::shared_ptr<UIButton> barButton_;
    std::shared_ptr<UILabel> numberLabel_;
    std::shared_ptr<LayoutConstraint> barBottom_;
};
