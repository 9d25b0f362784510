#pragma once
#include "platform/ui/UICollectionViewCell.h"
#include "shell/contracts/EssenceGenerateViewDataSource.h"
#include "shell/contracts/EssenceGenerateViewDelegate.h"

#include <QtCore/QList>

#include <functional>

class EssenceGenerateView;
class MainAnswerModel;
class QuestionGoodModel;
class QuestionModel;
class UIImage;

// One published essence picture in the picture list: a composer that grows
// to the picture's full height, fed from the picture record read back from
// its document. It also measures pictures for the list and captures one.
class EssenceListCollectionViewCell : public UICollectionViewCell,
                                      public EssenceGenerateViewDataSource,
                                      public EssenceGenerateViewDelegate {
public:
    using CaptureBlock = std::function<void(const UIImage& image)>;
    using Block = std::function<void()>;

    static std::shared_ptr<EssenceListCollectionViewCell> create(const CGRect& frame = CGRect());
    ~EssenceListCollectionViewCell() override;

    const std::shared_ptr<QuestionGoodModel>& questionGood() const { return questionGood_; }
    // Shows the picture: its question and answers, recomposed.
    void setQuestionGood(const std::shared_ptr<QuestionGoodModel>& questionGood);
    // The height the picture needs in the list; shows nothing, and the
    // answers keep their measured heights.
    double calculateViewHeightWithQuestionGood(const std::shared_ptr<QuestionGoodModel>& questionGood);
    // The shown picture as one image, to captureSuccessBlock; nothing
    // without a block.
    void capView();

    EssenceGenerateView* essenceGenerateView() const { return essenceGenerateView_.get(); }
    const std::shared_ptr<QuestionModel>& question() const { return question_; }
    const QList<std::shared_ptr<MainAnswerModel>>& list() const { return list_; }
    quint64 direction() const { return direction_; }

    CaptureBlock captureSuccessBlock;
    Block originalBlock;

    // The composer's source and delegate.
    std::shared_ptr<QuestionModel> essenceGenerateViewQuestion(EssencePictureComposer& view) override;
    QList<std::shared_ptr<MainAnswerModel>> essenceGenerateViewAnswerList(
        EssencePictureComposer& view) override;
    quint64 essenceGenerateViewDisplayType(EssencePictureComposer& view) override;
    DelegateAnswer<quint64> essenceGenerateViewDirection(EssencePictureComposer& view) override;
    Implemented essenceGenerateViewDidSelectedOriginal(EssencePictureComposer& view) override;

protected:
    explicit EssenceListCollectionViewCell(const CGRect& frame);

private:
    void build();

    std::shared_ptr<QuestionGoodModel> questionGood_;
    std::shared_ptr<EssenceGenerateView> essenceGenerateView_;
    std::shared_ptr<QuestionModel> question_;
    QList<std::shared_ptr<MainAnswerModel>> list_;
    quint64 direction_ = 0;
};
