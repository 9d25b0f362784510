#pragma once
#include "platform/geometry/CGFloat.h"
#include "platform/ui/UIButton.h"

#include <QtCore/QString>
#include <memory>

class NSAttributedString;
class UIView;
class UIViewController;

// What the question page and the flat answer list draw alike in their bars.
class QuestionPageBars {
public:
    // The pen, then "想扮演谁?" or "扮演 NAME 回复", in the accent colour.
    static NSAttributedString replyTitle(const QString& cosplayName);
    // The navigation bar's "新闻背景" button, hidden until the question has
    // news; the screen wires its tap.
    static std::shared_ptr<UIButton> makeNewsButton();
    // The news button at the right of the page's navigation bar; a tap goes
    // to the page's newsButtonClick() while the page lives.
    template <class Page>
    static std::shared_ptr<UIButton> installNewsButton(const std::shared_ptr<Page>& page) {
        auto button = makeNewsButton();
        button->addTarget(page, &Page::newsButtonClick, UIControlEvents(UIControlEvent::touchUpInside));
        showOnRight(*page, button);
        return button;
    }

    // The grey bar along the bottom of `root`, `height` tall, added to it.
    static std::shared_ptr<UIView> addBottomBar(UIView& root, CGFloat height);
    // The reply button in the bar: 10 pt in from its left, centred, 34 tall,
    // up to `next`, the first button right of it.
    static void placeReplyButton(UIButton& reply, UIView& bar, const UIView& next);

private:
    static void showOnRight(UIViewController& page, const std::shared_ptr<UIButton>& button);
};
