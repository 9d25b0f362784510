/*
 * Previews an essence picture composed from a question and its chosen answers, then saves it to
 * the photo library, publishes it and offers sharing. The screen is the data source of an
 * EssenceGenerateView that fills its view, and feeds it question, showAnswerList, display type 0
 * and direction 1. The bar's right button captures the composed view. Only after the photo library
 * reports the save does it store the image, hide the navigation bar, raise the share popup (made
 * once) and send the publish request. The popup's platform picks share that stored image, and its
 * completion pops back to sourceController.
 */
#include "essence/EssencePicturePreviewViewController.h"

#include "api/client/APITools.h"
#include "api/records/EssenceDocument.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/QuestionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/records/UserModel.h"
#include "api/replies/MessageResult.h"
#include "api/requests/SaveQuestionGoodParam.h"
#include "essence/EssenceShare.h"
#include "essence/views/CreateEssenceSuccessView.h"
#include "essence/views/EssenceGenerateView.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ALAssetsLibrary.h"
#include "platform/kits/ShareKit.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/ShareClients.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TipLabel.h"

namespace {
// Toast durations in seconds: the first for a failed photo save, the second for a failed publish.
constexpr float kPreviewSaveToastSeconds = 0.5f;
constexpr float kPreviewPublishToastSeconds = 1.0f;
}  // namespace

std::shared_ptr<EssencePicturePreviewViewController> EssencePicturePreviewViewController::create() {
    return std::shared_ptr<EssencePicturePreviewViewController>(new EssencePicturePreviewViewController());
}

EssencePicturePreviewViewController::EssencePicturePreviewViewController() = default;
EssencePicturePreviewViewController::~EssencePicturePreviewViewController() = default;

void EssencePicturePreviewViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("预览"));
    // Measured anew on this screen.
    for (const auto& answer : showAnswerList) {
        // Null answers and null replies are skipped at both levels.
        if (!answer) continue;
        answer->viewHeight = -1;
        for (const auto& reply : answer->answerSecondaryVos)
            if (reply) reply->viewHeight = -1;
    }
    essenceGenerateView_ = EssenceGenerateView::create(view()->bounds());
    essenceGenerateView_->setUserInteractionEnabled(true);
    essenceGenerateView_->setDataSource(std::static_pointer_cast<EssenceGenerateViewDataSource>(self()));
    view()->addSubview(essenceGenerateView_);
    UIView* container = view().get();
    essenceGenerateView_->makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(container); });
    // Runs after the data source and constraints are set, so the first layout reads question and
    // showAnswerList; the returned height is not used here.
    essenceGenerateView_->reloadDataAndReturnHeight();

    auto back = UIButton::create(CGRect(0, 0, 80, 40));
    back->setAdjustsImageWhenHighlighted(false);
    back->setImage(PictureOrPlaceholder::named(QStringLiteral("essence_back"), CGSize(20, 20)),
                   UIControlState::normal);
    // On the 80 by 40 button these insets leave the image a 20 by 20 area at the left edge (80 - 0
    // - 60 = 20 wide, 40 - 10 - 10 = 20 tall), matching the image's size.
    back->setImageEdgeInsets(UIEdgeInsets(10, 0, 10, 60));
    back->setTitle(QStringLiteral("修改"), UIControlState::normal);
    back->setTitleEdgeInsets(UIEdgeInsets(10, -50, 10, 5));
    back->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    back->titleLabel()->setFont(textfont::title());
    back->addTarget(self(), &EssencePicturePreviewViewController::backButtonClick,
                    UIControlEvents(UIControlEvent::touchUpInside));
    // The fixed space of -10 goes before the custom button so that the button sits 10 points
    // nearer the bar's edge; the right side does the same.
    navigationItem()->setLeftBarButtonItems(
        {UIBarButtonItem::fixedSpace(-10), UIBarButtonItem::createWithCustomView(back)});

    auto make = UIButton::create(CGRect(0, 0, 85, 40));
    make->setTitle(QStringLiteral("生成/分享"), UIControlState::normal);
    make->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    make->titleLabel()->setFont(textfont::title());
    make->addTarget(self(), &EssencePicturePreviewViewController::createOrShareButtonClick,
                    UIControlEvents(UIControlEvent::touchUpInside));
    navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::fixedSpace(-10), UIBarButtonItem::createWithCustomView(make)});
}

void EssencePicturePreviewViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    showImage();
}

void EssencePicturePreviewViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // Restores, animated, the bar that a successful save hides while the share popup is up.
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, true);
    hidImage();
}

void EssencePicturePreviewViewController::backButtonClick() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

std::shared_ptr<CreateEssenceSuccessView> EssencePicturePreviewViewController::shareView() {
    // The popup is built once, sized to the view's frame at that moment, and reused on later
    // saves.
    if (shareView_) return shareView_;
    shareView_ = CreateEssenceSuccessView::create(
        CGRect(0, 0, view()->frame().size.width, view()->frame().size.height));
    shareView_->selectedClientTypeBlock = weakGuard(self(), [this](quint64 type) {
        const QString platform = ShareClients::platformOfClientType(type);
        // A client type with no platform (a null string) is ignored.
        if (!platform.isNull()) shareToPlatform(platform);
    });
    shareView_->completeBlock = weakGuard(self(), [this] {
        auto* nav = navigationController();
        if (!nav) return;
        nav->setNavigationBarHidden(false, false);
        // Shows the bar again and returns to sourceController only if it still exists; without it
        // the stack is left as it is.
        if (auto source = sourceController.lock()) nav->popToViewController(source.get(), true);
    });
    return shareView_;
}

void EssencePicturePreviewViewController::createOrShareButtonClick() {
    if (!essenceGenerateView_) return;
    // Nothing is saved or published when the generate view is missing.
    saveImageToPhotos(essenceGenerateView_->capView());
}

QString EssencePicturePreviewViewController::documentText() const {
    auto content = std::make_shared<QuestionGoodModelCustomData>();
    content->data = showAnswerList;
    content->question = question;
    return EssenceDocument::text(content);
}

void EssencePicturePreviewViewController::saveImageToPhotos(const UIImage& image) {
    auto library = ALAssetsLibrary::shared();
    // With no library the click does nothing and shows no toast.
    if (!library) return;
    library->saveImage(image,
                       weakGuard(self(),
                                 [this, image] {
                                     const QString document = documentText();
                                     // Stored before the popup shows, because shareToPlatform
                                     // reads shareImage_ when a platform is picked; the document
                                     // text is built from the current question and answers at save
                                     // time.
                                     shareImage_ = image;
                                     if (auto* nav = navigationController())
                                         nav->setNavigationBarHidden(true, false);
                                     shareView()->showInView(view());
                                     publish(document);
                                 }),
                       [](const Error&) {
                           TipLabel::showToastWithMessage(QStringLiteral("保存失败"),
                                                          kPreviewSaveToastSeconds, TipLabel::locationBottom);
                       });
}

void EssencePicturePreviewViewController::publish(const QString& document) {
    auto me = AppDelegate::user();
    // Every question field below falls back to an empty string when there is no question.
    const auto& q = question;
    // A failed publish says so; the picture stays made and the popup open.
    auto failed = [] {
        TipLabel::showToastWithMessage(QStringLiteral("发布失败"), kPreviewPublishToastSeconds,
                                       TipLabel::locationBottom);
    };
    // The user id is empty when AppDelegate has no user, and the second argument is always an
    // empty string.
    APITools::SaveQuestionGoodWithParam(
        SaveQuestionGoodParam::paramWithUserId(
            me ? me->userid : QString(), QString(), q ? q->questionType : QString(),
            q ? q->questionId() : QString(), q ? q->questionName() : QString(),
            q ? q->questionContent() : QString(), document),
        [failed](const std::shared_ptr<MessageResult>& result) {
            // A null reply counts as a failure; a successful reply shows nothing.
            if (!result || !result->success()) failed();
        },
        [failed](const Error&) { failed(); });
}

void EssencePicturePreviewViewController::shareToPlatform(const QString& platform) {
    // The share request carries the saved image, this screen as presenter, a middle success toast
    // and the question's role name, photo and role id, each empty without a question.
    EssenceShare::Request request;
    request.platform = platform;
    request.image = shareImage_;
    request.presenter = self();
    request.successLocation = TipLabel::locationMiddle;
    request.roleName = question ? question->questionName() : QString();
    request.photoUrl = question ? question->photoUrl() : QString();
    request.roleId = question ? question->fk_virtual_role_id : QString();
    EssenceShare::share(request);
}

std::shared_ptr<QuestionModel> EssencePicturePreviewViewController::essenceGenerateViewQuestion(
    EssencePictureComposer&) {
    return question;
}

QList<std::shared_ptr<MainAnswerModel>> EssencePicturePreviewViewController::essenceGenerateViewAnswerList(
    EssencePictureComposer&) {
    return showAnswerList;
}

quint64 EssencePicturePreviewViewController::essenceGenerateViewDisplayType(EssencePictureComposer&) {
    // Fixed answers for every composition on this screen: display type 0 here and direction 1
    // below.
    return 0;
}

DelegateAnswer<quint64> EssencePicturePreviewViewController::essenceGenerateViewDirection(
    EssencePictureComposer&) {
    return quint64(1);
}
