#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIImage.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/EssenceGenerateViewDataSource.h"

#include <QtCore/QList>

class CreateEssenceSuccessView;
class EssenceGenerateView;
class MainAnswerModel;
class QuestionModel;

// The preview of an essence picture: the chosen answers composed under the
// question. "修改" goes back to the choice; "生成/分享" writes the picture to
// the album, publishes it and offers it to the share platforms.
class EssencePicturePreviewViewController : public BaseViewController,
                                            public EssenceGenerateViewDataSource,
                                            public SharedSelf<EssencePicturePreviewViewController> {
public:
    static std::shared_ptr<EssencePicturePreviewViewController> create();
    ~EssencePicturePreviewViewController() override;

    // ---- What the opener sets.
    std::shared_ptr<QuestionModel> question;
    QList<std::shared_ptr<MainAnswerModel>> showAnswerList;
    std::weak_ptr<UIViewController> sourceController;

    EssenceGenerateView* essenceGenerateView() const { return essenceGenerateView_.get(); }
    // Made once.
    std::shared_ptr<CreateEssenceSuccessView> shareView();
    const UIImage& shareImage() const { return shareImage_; }
    // The document published with the picture.
    QString documentText() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backButtonClick();
    void createOrShareButtonClick();
    void saveImageToPhotos(const UIImage& image);
    void shareToPlatform(const QString& platform);

    std::shared_ptr<QuestionModel> essenceGenerateViewQuestion(EssencePictureComposer& view) override;
    QList<std::shared_ptr<MainAnswerModel>> essenceGenerateViewAnswerList(
        EssencePictureComposer& view) override;
    quint64 essenceGenerateViewDisplayType(EssencePictureComposer& view) override;
    DelegateAnswer<quint64> essenceGenerateViewDirection(EssencePictureComposer& view) override;

protected:
    EssencePicturePreviewViewController();

private:
    void publish(const QString& document);

    std::shared_ptr<EssenceGenerateView> essenceGenerateView_;
    std::shared_ptr<CreateEssenceSuccessView> shareView_;
    UIImage shareImage_;
};
