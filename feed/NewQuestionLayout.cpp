/*
 * Computes a question row's frames from a NewQuestionModel at the main screen's width, measuring
 * each text with a throwaway label, and stores them with the row height for the first model only.
 * Frames the model does not call for (no state, a count not shown) keep their empty values.
 */
#include "feed/NewQuestionLayout.h"

#include "feed/NewQuestionModel.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>

namespace {

// Measures text at a font size and line limit. The 10000 height leaves the lines unbounded, and
// the width is clamped to `width`, so a long single line never reports wider than its column.
CGSize newQuestionLayoutTextSize(const QString& text, CGFloat fontSize, int lines, CGFloat width) {
    auto label = UILabel::create();
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setNumberOfLines(lines);
    label->setText(text);
    const CGSize fit = label->sizeThatFits(CGSize(width, 10000));
    return CGSize(std::min(fit.width, width), fit.height);
}

}  // namespace

void NewQuestionLayout::setQuestionModel(const std::shared_ptr<NewQuestionModel>& model) {
    // A null model is ignored without setting didSetup_, so a later real model is still laid out.
    if (didSetup_ || !model) return;
    questionModel_ = model;
    setup();
    didSetup_ = true;
}

void NewQuestionLayout::setup() {
    const NewQuestionModel& model = *questionModel_;
    const CGFloat W = UIScreen::mainScreen().bounds().size.width;
    // On a 375-wide screen the picture sits at x 317 (375 - 13 - 45), and the text gets 317 - 26 =
    // 291 of width.
    figureImageFrame_ = CGRect(W - kSide - kFigureSide, kTop, kFigureSide, kFigureSide);
    const CGFloat textWidth = std::max<CGFloat>(0, figureImageFrame_.minX() - 2 * kSide);

    const CGSize title = newQuestionLayoutTextSize(model.title, 19, 1, textWidth);
    titleFrame_ = CGRect(kSide, kTop, textWidth, title.height);
    const CGSize content = newQuestionLayoutTextSize(model.content, 16, 3, textWidth);
    contentFrame_ = CGRect(kSide, titleFrame_.maxY() + kTitleGap, textWidth, content.height);

    CGFloat lowest = std::max(contentFrame_.maxY(), figureImageFrame_.maxY());
    const CGFloat lineTop = lowest + kBottomGap;
    if (!model.state.isEmpty()) {
        const CGSize state = newQuestionLayoutTextSize(model.state, 10, 1, W - 2 * kSide);
        bottomStateFrame_ = CGRect(kSide, lineTop, state.width, state.height);
        lowest = std::max(lowest, bottomStateFrame_.maxY());
    }
    if (showsAnswerCount(model.answerCount)) {
        const CGSize count =
            newQuestionLayoutTextSize(QString::number(model.answerCount), 12, 1, W - 2 * kSide);
        answerCountFrame_ = CGRect(W - kSide - count.width, lineTop, count.width, count.height);
        lowest = std::max(lowest, answerCountFrame_.maxY());
    }
    // Example: text ending at 60 beside the picture ending at 56, with no bottom line, gives 60 +
    // 11 = 71.
    height_ = lowest + kTop;
}
