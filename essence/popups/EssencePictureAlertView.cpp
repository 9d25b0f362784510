/*
 * Builds the action card in code with constraints. Both factories construct the view and then lay
 * it out, and create always builds the variant without "删除". makeButton connects each button to
 * one of the public Block fields through a member pointer, so blocks assigned after construction
 * still run. The rows chain from top to bottom: the source button, the delete button when admin,
 * then the bar, which a centred separator splits into save and share.
 */
#include "essence/popups/EssencePictureAlertView.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"

namespace {
constexpr CGFloat kEssenceCardSide = 30;
constexpr CGFloat kEssenceCardRow = 35;
}  // namespace

std::shared_ptr<EssencePictureAlertView> EssencePictureAlertView::create(const CGRect& frame) {
    // Always the non-admin card, so deleteButton() stays null.
    return initWithFrame(frame, false);
}

std::shared_ptr<EssencePictureAlertView> EssencePictureAlertView::initWithFrame(const CGRect& frame,
                                                                                bool admin) {
    auto view = std::shared_ptr<EssencePictureAlertView>(new EssencePictureAlertView(frame));
    view->layoutUIWithAdmin(admin);
    return view;
}

EssencePictureAlertView::EssencePictureAlertView(const CGRect& frame) : UIView(frame) {}

std::shared_ptr<UIButton> EssencePictureAlertView::makeButton(const QString& title,
                                                              Block EssencePictureAlertView::*block) {
    auto button = UIButton::create();
    button->setTitle(title, UIControlState::normal);
    textstyle::inverseSubhead().applyTitle(*button);
    button->setAdjustsImageWhenHighlighted(false);
    button->addTarget(
        sharedView(),
        [this, block](UIControl&) {
            // A copy: the block may replace itself.
            const Block run = this->*block;
            if (run) run();
        },
        UIControlEvents(UIControlEvent::touchUpInside));
    return button;
}

void EssencePictureAlertView::layoutUIWithAdmin(bool admin) {
    admin_ = admin;
    setBackgroundColor(palette::background());
    // Plain pointers for the constraint lambdas, which capture by reference and run inside
    // makeConstraints.
    UIView* card = this;

    originalButton_ = makeButton(QStringLiteral("查看来源"), &EssencePictureAlertView::originalBlock);
    originalButton_->setBackgroundColor(palette::accent());
    originalButton_->layer()->setCornerRadius(4);
    addSubview(originalButton_);
    originalButton_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(card).offset(kEssenceCardSide);
        m.left().right().equalTo(card).inset(kEssenceCardSide);
        m.height().equalTo(kEssenceCardRow);
    });
    // last tracks the lowest row, so the bar hangs 20 below "删除" for admins and below "查看来源"
    // otherwise.
    UIView* last = originalButton_.get();

    if (admin) {
        deleteButton_ = makeButton(QStringLiteral("删除"), &EssencePictureAlertView::deleteBlock);
        deleteButton_->setBackgroundColor(palette::accent());
        deleteButton_->layer()->setCornerRadius(4);
        addSubview(deleteButton_);
        deleteButton_->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(last->bottomAnchor()).offset(20);
            m.left().right().equalTo(card).inset(kEssenceCardSide);
            m.height().equalTo(kEssenceCardRow);
        });
        last = deleteButton_.get();
    }

    // The bar is the last row, and nothing pins the card's bottom. Leaving the same 30 below it,
    // the card needs 30 + 35 + 20 + 35 + 30 = 150 without "删除", and 55 more (20 + 35) with it, so
    // 205.
    bar_ = UIView::create();
    bar_->setBackgroundColor(palette::essenceCardBar());
    bar_->layer()->setCornerRadius(4);
    // Clipping makes the save and share buttons follow the bar's rounded corners.
    bar_->setClipsToBounds(true);
    addSubview(bar_);
    bar_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(last->bottomAnchor()).offset(20);
        m.left().right().equalTo(card).inset(kEssenceCardSide);
        m.height().equalTo(kEssenceCardRow);
    });
    UIView* bar = bar_.get();

    auto separator = UIView::create();
    separator->setBackgroundColor(palette::background());
    bar_->addSubview(separator);
    separator->makeConstraints([&](ConstraintMaker& m) {
        m.center().equalTo(bar);
        // A 0.5 by 25 line centred in the bar. Save runs from the bar's leading edge to the line
        // and share from the line to the trailing edge, so each takes about half.
        m.width().equalTo(0.5);
        m.height().equalTo(kEssenceCardRow - 10);
    });
    UIView* middle = separator.get();

    saveButton_ = makeButton(QStringLiteral("保存"), &EssencePictureAlertView::saveBlock);
    bar_->addSubview(saveButton_);
    saveButton_->makeConstraints([&](ConstraintMaker& m) {
        m.leading().top().bottom().equalTo(bar);
        m.trailing().equalTo(middle->leadingAnchor());
    });
    shareButton_ = makeButton(QStringLiteral("分享"), &EssencePictureAlertView::shareBlock);
    bar_->addSubview(shareButton_);
    shareButton_->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().top().bottom().equalTo(bar);
        m.leading().equalTo(middle->trailingAnchor());
    });
}
