/*
 * Static helpers build the pieces that the question page's bars share: the reply button's
 * attributed title, the hidden news button and its place on the navigation bar, and the grey
 * bottom bar with the reply button's constraints. None of them keeps state. Each one either
 * returns a view that the caller keeps or adds constraints to views that the caller passes in.
 */
#include "question/views/QuestionPageBars.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIViewController.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"

// The pen icon is scaled to a quarter of its size and attached first, so the words follow it. An
// empty cosplayName gives the open prompt; a name such as "X" gives "扮演 X 回复".
NSAttributedString QuestionPageBars::replyTitle(const QString& cosplayName) {
    NSAttributedString title = NSAttributedString::withAttachment(NSTextAttachment{
        UIImageExtension::scaleWithImageName(QStringLiteral("input_icon"), 0.25f), CGRect(), 0});
    NSTextAttributes text;
    text.foregroundColor = palette::accent();
    text.font = textfont::callout();
    const QString words =
        cosplayName.isEmpty() ? QStringLiteral("想扮演谁?") : QStringLiteral("扮演 %1 回复").arg(cosplayName);
    title.appendAttributedString(NSAttributedString(words, text));
    return title;
}

std::shared_ptr<UIButton> QuestionPageBars::makeNewsButton() {
    // The 60×20 frame is the only size the custom bar item gets. Right alignment keeps the title
    // against the bar's outer edge.
    auto button = UIButton::create(CGRect(0, 0, 60, 20));
    button->setTitle(QStringLiteral("新闻背景"), UIControlState::normal);
    button->titleLabel()->setFont(textfont::body());
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    button->setHidden(true);
    return button;
}

void QuestionPageBars::showOnRight(UIViewController& page, const std::shared_ptr<UIButton>& button) {
    // The negative fixed space is listed first, so it sits at the outer edge and pulls the button
    // 10 pt closer to the screen side.
    page.navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::fixedSpace(-10), UIBarButtonItem::createWithCustomView(button)});
}

std::shared_ptr<UIView> QuestionPageBars::addBottomBar(UIView& root, CGFloat height) {
    auto bar = UIView::create();
    bar->setBackgroundColor(palette::rowDivider());
    root.addSubview(bar);
    UIView* parent = &root;
    // The bar is added to root before its constraints are made, because the constraints refer to
    // root.
    bar->makeConstraints([parent, height](ConstraintMaker& m) {
        m.leading().trailing().bottom().equalTo(parent);
        m.height().equalTo(height);
    });
    return bar;
}

void QuestionPageBars::placeReplyButton(UIButton& reply, UIView& bar, const UIView& next) {
    UIView* parent = &bar;
    const UIView* neighbour = &next;
    reply.makeConstraints([parent, neighbour](ConstraintMaker& m) {
        m.leading().equalTo(parent).offset(10);
        m.centerY().equalTo(parent);
        m.height().equalTo(34);
        // The trailing edge meets the neighbour's leading edge with no offset, so the reply button
        // stretches over all the room left of the next button.
        m.trailing().equalTo(neighbour->leadingAnchor());
    });
}
