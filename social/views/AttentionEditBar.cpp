/*
 * Supplies the edit mode of the followed lists. install pins a bottom bar and a batch button to a
 * screen's view, installEditButton puts the edit/cancel toggle in the navigation bar, and
 * addCheckButton adds each row's check box. place shows or hides the bar and pads the list to
 * match, and setCount updates the number on the button. The bar object keeps the views and the
 * bar's bottom constraint, so place and setCount need install to have run first.
 */
#include "social/views/AttentionEditBar.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/UIBarButtonItemExtension.h"
#include "widgets/UIImageExtension.h"
#include "widgets/helpers/StringExtension.h"

namespace {
constexpr CGFloat kEditBarMarkSide = 20;
constexpr CGFloat kEditBarButtonInset = 5;
constexpr CGFloat kEditBarCheckX = 15;
constexpr CGFloat kEditBarCheckSide = 22;

// Pictures are fetched and then resized to 22 x 22, so either asset shows at the check button's
// size.
UIImage editBarCheckPicture(const QString& name) {
    const CGSize side(kEditBarCheckSide, kEditBarCheckSide);
    return UIImageExtension::reSizeImage(PictureOrPlaceholder::named(name, side), side);
}
}  // namespace

QString AttentionEditBar::editText() {
    return QStringLiteral("编辑");
}
QString AttentionEditBar::cancelText() {
    return QStringLiteral("取消");
}
QString AttentionEditBar::lastPageText() {
    return QStringLiteral("已到最后一页");
}
QString AttentionEditBar::unfollowText() {
    return QStringLiteral("取消关注");
}
QString AttentionEditBar::unfollowDoneText() {
    return QStringLiteral("取消关注成功");
}
QString AttentionEditBar::unfollowFailedText() {
    return QStringLiteral("取消关注失败");
}
QString AttentionEditBar::trashImageName() {
    return QStringLiteral("btn_delete_answer");
}

AttentionEditBar::~AttentionEditBar() = default;

std::unique_ptr<AttentionEditBar> AttentionEditBar::install(UIView& view, std::function<void()> batchAction) {
    std::unique_ptr<AttentionEditBar> bar(new AttentionEditBar());
    const UIView* root = &view;

    bar->bottonView_ = UIView::create();
    bar->bottonView_->setBackgroundColor(palette::background());
    view.addSubview(bar->bottonView_);
    bar->bottonView_->makeConstraints([&](ConstraintMaker& m) {
        m.left().right().equalTo(root);
        m.height().equalTo(kBarHeight);
        // This constraint is kept so that place can slide the bar: a constant of 0 keeps it on
        // screen, and kBarHeight pushes it just below the view's bottom.
        bar->barBottom_ = m.bottom().equalTo(root->bottomAnchor()).constraint();
    });

    // The button lies on the screen's view, tied to the bar.
    auto button = UIButton::create();
    bar->barButton_ = button;
    button->setBackgroundColor(palette::accent());
    button->layer()->setCornerRadius(5);
    // The callback lives in a shared holder captured by the lambda, and a weak pointer to that
    // holder is passed as the owner; an empty function is never called.
    auto action = std::make_shared<std::function<void()>>(std::move(batchAction));
    button->addTarget(
        std::weak_ptr<const void>(action),
        [action](UIControl&) {
            if (*action) (*action)();
        },
        UIControlEvents(UIControlEvent::touchUpInside));
    view.addSubview(button);
    const UIView* barView = bar->bottonView_.get();
    button->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(barView->topAnchor()).offset(kEditBarButtonInset);
        m.bottom().equalTo(barView->bottomAnchor()).offset(-kEditBarButtonInset);
        m.centerX().equalTo(root);
        // The width is 60% of the main screen's width when install runs, e.g. 225 on a screen 375
        // wide, and it is set only once.
        m.width().equalTo(UIScreen::mainScreen().bounds().width() * 0.6);
    });

    // Trash icon, "X" ending at the centre, the count from the centre on.
    auto cross = UILabel::create();
    cross->setText(QStringLiteral("X"));
    textstyle::inverseBody().apply(*cross);
    cross->setTextAlignment(NSTextAlignment::center);
    button->addSubview(cross);
    const UIView* buttonView = button.get();
    cross->makeConstraints([&](ConstraintMaker& m) {
        m.width().height().equalTo(kEditBarMarkSide);
        // The cross's right edge is the button's centre and the trash icon ends at the cross's
        // left edge, so the icon and the X fill the 40 points left of centre.
        m.right().equalTo(buttonView->centerXAnchor());
        m.centerY().equalTo(buttonView);
    });
    auto trash = UIImageView::createWithImage(
        PictureOrPlaceholder::named(trashImageName(), CGSize(kEditBarMarkSide, kEditBarMarkSide)));
    button->addSubview(trash);
    const UIView* crossView = cross.get();
    trash->makeConstraints([&](ConstraintMaker& m) {
        m.width().height().equalTo(kEditBarMarkSide);
        m.right().equalTo(crossView->leftAnchor());
        m.centerY().equalTo(buttonView);
    });
    bar->numberLabel_ = UILabel::create();
    bar->numberLabel_->setText(QStringLiteral("0"));
    textstyle::inverseBody().apply(*bar->numberLabel_);
    button->addSubview(bar->numberLabel_);
    // The count fills the right half, from the centre to the edges, and reads "0" until setCount
    // is called.
    bar->numberLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(buttonView->centerXAnchor());
        m.right().top().bottom().equalTo(buttonView);
    });
    return bar;
}

std::shared_ptr<UIButton> AttentionEditBar::installEditButton(UIViewController& screen,
                                                              std::function<void(UIButton&)> action) {
    auto button = UIButton::create(CGRect(0, 0, 40, 40));
    button->titleLabel()->setFont(textfont::body());
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    button->setTitle(editText(), UIControlState::normal);
    // The title follows the selected state, so setting the button selected shows "取消" and clearing
    // it shows "编辑".
    button->setTitle(cancelText(), UIControlState::selected);
    auto shared = std::make_shared<std::function<void(UIButton&)>>(std::move(action));
    button->addTarget(
        std::weak_ptr<const void>(shared),
        [shared](UIControl& sender) {
            if (*shared) (*shared)(static_cast<UIButton&>(sender));
        },
        UIControlEvents(UIControlEvent::touchUpInside));
    // A -10 fixed space goes before the button among the right items; any right items already
    // there are replaced.
    screen.navigationItem()->setRightBarButtonItems(
        {UIBarButtonItemExtension::itemFixedSpaceWith(-10), UIBarButtonItem::createWithCustomView(button)});
    return button;
}

void AttentionEditBar::place(bool edit, UIScrollView& list) {
    barBottom_->setConstant(edit ? 0 : kBarHeight);
    bottonView_->setHidden(!edit);
    // The button would sit below the screen anyway; hidden it cannot be hit.
    barButton_->setHidden(!edit);
    UIEdgeInsets insets;
    // In edit mode the list gets kBarHeight of bottom inset so its last rows can scroll clear of
    // the bar; otherwise every inset goes back to zero.
    if (edit) insets.bottom = kBarHeight;
    list.setContentInset(insets);
    // Layout is forced at once so the new constant takes effect now.
    if (UIView* root = bottonView_->superview()) root->layoutIfNeeded();
}

void AttentionEditBar::setCount(qint64 count) {
    numberLabel_->setText(QString::number(count));
}

std::shared_ptr<UIButton> AttentionEditBar::addCheckButton(UIView& content) {
    auto check = UIButton::create();
    check->setImage(editBarCheckPicture(QStringLiteral("edit_checkobx_unchecked")), UIControlState::normal);
    check->setImage(editBarCheckPicture(QStringLiteral("edit_checkobx_checked")), UIControlState::selected);
    content.addSubview(check);
    const UIView* contentView = &content;
    check->makeConstraints([&](ConstraintMaker& m) {
        // The check box is 22 square, 15 from the row's left and centred in height; it shows
        // unchecked when normal and checked when selected.
        m.left().equalTo(contentView).offset(kEditBarCheckX);
        m.centerY().equalTo(contentView);
        m.width().height().equalTo(kEditBarCheckSide);
    });
    return check;
}

QString AttentionEditBar::joinIds(const QStringList& ids) {
    QStringList kept;
    // Empty ids are dropped, so {"3", "", "7"} leaves only "3" and "7" to be joined with ",".
    for (const QString& id : ids)
        if (!id.isEmpty()) kept << id;
    return StringExtension::AppendString(kept, QStringLiteral(","));
}
