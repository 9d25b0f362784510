/*
 * Builds two pieces shared by the question bars: a reply prompt made of a scaled pen icon followed
 * by accent-coloured text, and a small right-aligned news button. Both methods are static and keep
 * no state, so each call returns a new object.
 */
#include "question/QuestionPageBars.h"

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

NSAttributedString QuestionPageBars::replyTitle(const QString& cosplayName) {
    // The icon is scaled to a quarter of its size and becomes the string's first character; the
    // words are appended after it.
    NSAttributedString title = NSAttributedString::withAttachment(
        NSTextAttachment{UIImageExtension::scaleWithImageName(QStringLiteral("input_icon"), 0.25f), CGRect(), 0});
    NSTextAttributes text;
    text.foregroundColor = palette::accent();
    text.font = UIFont::systemFontOfSize(15);
    // An empty name gives the open prompt; any other name is put into the "扮演 %1 回复" template as
    // it is.
    const QString words =
        cosplayName.isEmpty() ? QStringLiteral("想扮演谁?") : QStringLiteral("扮演 %1 回复").arg(cosplayName);
    title.appendAttributedString(NSAttributedString(words, text));
    return title;
}

// The button is a 60 by 20 frame with its title pushed to the right edge, so that in the bar it
// lines up with the screen's trailing side.
std::shared_ptr<UIButton> QuestionPageBars::makeNewsButton() {
    auto button = UIButton::create(CGRect(0, 0, 60, 20));
    button->setTitle(QStringLiteral("新闻背景"), UIControlState::normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    button->setHidden(true);
    return button;
}
