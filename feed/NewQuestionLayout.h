#pragma once
#include "platform/geometry/CGRect.h"

#include <memory>

class NewQuestionModel;

// The frames of a hand-laid question row, worked out once from a model at
// the screen's width. The arrangement follows the question rows' resource:
//   picture 45 x 45 at the right, 13 from the side and 11 from the top;
//   title (system 19, one line) at (13, 11), as wide as the space left of
//   the picture less 13; text (system 16, up to 3 lines) 7 under the title,
//   as wide;
//   under the lower of text and picture, 8 apart: the state line (system
//   10) at the left when the model has a state, and the answer count
//   (system 12) at the right when it is above 5 and a multiple of 5;
//   height: 11 under the lowest frame.
// answerIconFrame and conditionFrame are part of the interface but nothing
// sets them; they stay empty.
class NewQuestionLayout {
public:
    static constexpr CGFloat kSide = 13;
    static constexpr CGFloat kTop = 11;
    static constexpr CGFloat kFigureSide = 45;
    static constexpr CGFloat kTitleGap = 7;
    static constexpr CGFloat kBottomGap = 8;

    // Works the frames out for `model` the first time only; later calls keep them.
    void setQuestionModel(const std::shared_ptr<NewQuestionModel>& model);
    const std::shared_ptr<NewQuestionModel>& questionModel() const { return questionModel_; }
    bool didSetup() const { return didSetup_; }

    CGRect titleFrame() const { return titleFrame_; }
    CGRect contentFrame() const { return contentFrame_; }
    CGRect figureImageFrame() const { return figureImageFrame_; }
    CGRect bottomStateFrame() const { return bottomStateFrame_; }
    CGRect answerCountFrame() const { return answerCountFrame_; }
    CGRect answerIconFrame() const { return answerIconFrame_; }
    CGRect conditionFrame() const { return conditionFrame_; }
    CGFloat height() const { return height_; }

    // The count line shows only for 10, 15, 20 ...
    static bool showsAnswerCount(qint64 answerCount) { return answerCount > 5 && answerCount % 5 == 0; }

private:
    void setup();

    std::shared_ptr<NewQuestionModel> questionModel_;
    bool didSetup_ = false;
    CGRect titleFrame_, contentFrame_, figureImageFrame_, bottomStateFrame_, answerCountFrame_;
    CGRect answerIconFrame_, conditionFrame_;
    CGFloat height_ = 0;
};
