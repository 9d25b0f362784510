#pragma once
#include "widgets/screens/SegmentedContainerViewController.h"

class AnswerToMeViewController;
class MineAnswerViewController;
class MineQuestionViewController;

// "参 与": replies to the user, the user's questions, replies and essence
// pictures stacked under one switch. All four load when the page opens.
class MineAttendViewController : public SegmentedContainerViewController {
public:
    static std::shared_ptr<MineAttendViewController> create();
    ~MineAttendViewController() override;

    static QString titleText();  // "参 与"

    // Made on first read.
    std::shared_ptr<AnswerToMeViewController> answerToMeVC();
    std::shared_ptr<MineQuestionViewController> mineQuestionVC();
    std::shared_ptr<MineAnswerViewController> mineAnswerVC();
    // By name, for the signed-in user's pictures; a plain page while that
    // screen is not registered.
    std::shared_ptr<UIViewController> essencePictureListVC();

protected:
    MineAttendViewController();

    QString containerTitle() const override { return titleText(); }
    QStringList segmentTitles() const override;
    std::vector<std::shared_ptr<UIViewController>> childrenInAddingOrder() override;
    std::shared_ptr<UIViewController> childForSegment(int index) override;

private:
    std::shared_ptr<AnswerToMeViewController> answerToMeVC_;
    std::shared_ptr<MineQuestionViewController> mineQuestionVC_;
    std::shared_ptr<MineAnswerViewController> mineAnswerVC_;
    std::shared_ptr<UIViewController> essencePictureListVC_;
};
