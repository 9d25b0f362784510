/*
 * Builds and shows the shared load-failure message, either as a view placed in a list or as a
 * short toast.
 */
#include "widgets/LoadFailedNotice.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TipLabel.h"
#include "widgets/UIViewExtension.h"

std::shared_ptr<UIView> LoadFailedNotice::makeView(CGFloat width) {
    auto view = UIView::create(CGRect(0, 0, width, 80));
    view->setBackgroundColor(palette::background());
    // The 40-high label sits at y 20, which leaves 20 above and 20 below in the 80-high view.
    auto label = UILabel::create(CGRect(0, 20, width, 40));
    label->setText(text());
    label->setTextColor(palette::mutedText());
    label->setFont(textfont::callout());
    label->setTextAlignment(NSTextAlignment::center);
    view->addSubview(label);
    return view;
}

void LoadFailedNotice::toast() {
    TipLabel::showToastWithMessage(text(), 1.0, TipLabel::locationBottom);
}

void LoadFailedNotice::toastOver(const UIView& list) {
    // A list that is off screen shows nothing.
    if (UIViewExtension::isOnScreen(list)) toast();
}
