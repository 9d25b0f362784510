/*
 * Shared helpers for the essence picture screens, all static on a class that cannot be built.
 * openQuestion turns a picture record into a question detail push; buildBar lays out the bottom
 * bar and hands back the two views callers keep; showToolPanel makes the centre button's panel and
 * wires its choices to pushes on the host's navigation stack. saveToAlbum and sharePicture take a
 * composed image, the latter passing it on to EssenceShare with the role details the share honour
 * needs. No state is kept between calls; each callback holds only weak references to screens and
 * buttons.
 */
#include "essence/EssencePictureSteps.h"

#include "api/records/QuestionGoodModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleTypeCategoryModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "essence/EssenceShare.h"
#include "essence/views/CreateEssenceToolView.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/CategoryPickerScreen.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/ScreenNames.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

void EssencePictureSteps::openQuestion(UINavigationController* nav,
                                       const std::shared_ptr<QuestionGoodModel>& questionGood) {
    if (!questionGood) return;
    // The picture's own question is used when the record carries one; otherwise a fresh, empty
    // QuestionModel is passed, so the opener never gets null.
    std::shared_ptr<QuestionModel> question;
    if (questionGood->customData()) question = questionGood->customData()->question;
    if (!question) question = std::make_shared<QuestionModel>();
    // With no signed-in user the parameter gets an empty user id rather than failing.
    const auto user = AppDelegate::user();
    auto param =
        QuestionDetailParam::paramWithUserId(user ? user->userid : QString(), questionGood->questionId,
                                             questionGood->questionName(), questionGood->categoryId());
    QuestionDetailOpener::openQuestion(nav, question, param, true);
}

EssencePictureSteps::Bar EssencePictureSteps::buildBar(UIView& root, const std::weak_ptr<const void>& owner,
                                                       BarActions actions) {
    // The caller owns the returned views; the bar is already added to root and constrained when
    // this returns.
    Bar made;
    made.bottomView = UIView::create();
    UIView* bar = made.bottomView.get();
    bar->layer()->setBorderColor(palette::bottomBarBorder());
    bar->layer()->setBorderWidth(0.5);
    bar->setBackgroundColor(palette::white95());
    root.addSubview(made.bottomView);
    const UIView* rootView = &root;
    // The left, right and bottom edges sit one point past root, so the border on those three sides
    // falls outside it and only the top border stays in view.
    bar->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(rootView).offset(-1);
        m.right().equalTo(rootView).offset(1);
        m.bottom().equalTo(rootView).offset(1);
        m.height().equalTo(50);
    });
    // Wraps each optional action as a control handler; an empty std::function makes the button do
    // nothing on tap instead of throwing.
    const auto run = [](std::function<void()> action) {
        return [action = std::move(action)](UIControl&) {
            if (action) action();
        };
    };

    auto back = UIButton::create();
    back->setBackgroundImage(PictureOrPlaceholder::named(QStringLiteral("back_gray"), CGSize(24, 24)),
                             UIControlState::normal);
    back->setAdjustsImageWhenHighlighted(false);
    back->addTarget(owner, run(std::move(actions.back)), UIControlEvents(UIControlEvent::touchUpInside));
    bar->addSubview(back);
    back->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(bar).offset(12);
        m.centerY().equalTo(bar);
        m.width().height().equalTo(24);
    });

    // The centre button swaps between its two images through its selected state, which
    // showToolPanel toggles while the panel is shown.
    made.centerButton = UIButton::create();
    UIButton& centre = *made.centerButton;
    centre.setBackgroundColor(palette::background());
    centre.layer()->setCornerRadius(17);
    centre.setTitleColor(palette::faint(), UIControlState::normal);
    centre.setContentEdgeInsets(UIEdgeInsets{10, 10, 10, 10});
    centre.setImage(PictureOrPlaceholder::named(QStringLiteral("btn-essence-+"), CGSize(20, 20)),
                    UIControlState::normal);
    centre.setImage(PictureOrPlaceholder::named(QStringLiteral("btn-essence-x"), CGSize(20, 20)),
                    UIControlState::selected);
    centre.setAdjustsImageWhenHighlighted(false);
    centre.addTarget(owner, run(std::move(actions.centre)), UIControlEvents(UIControlEvent::touchUpInside));
    bar->addSubview(made.centerButton);
    centre.makeConstraints([&](ConstraintMaker& m) {
        m.center().equalTo(bar);
        m.width().height().equalTo(40);
    });
    // A half-point line under the centre button, as wide as the button, pinned to its bottom
    // anchor.
    auto line = UIView::create();
    line->setBackgroundColor(palette::stepLine());
    bar->addSubview(line);
    line->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(centre.bottomAnchor());
        m.left().right().equalTo(&centre);
        m.height().equalTo(0.5);
    });

    auto share = UIButton::create();
    share->setTitle(QStringLiteral("保存|分享"), UIControlState::normal);
    share->setTitleColor(palette::accent(), UIControlState::normal);
    share->titleLabel()->setFont(textfont::subhead());
    share->addTarget(owner, run(std::move(actions.share)), UIControlEvents(UIControlEvent::touchUpInside));
    bar->addSubview(share);
    // The share button spans the bar's full height and sits five points in from the right edge, 80
    // wide.
    share->makeConstraints([&](ConstraintMaker& m) {
        m.right().equalTo(bar).offset(-5);
        m.top().bottom().equalTo(bar);
        m.width().equalTo(80);
    });
    return made;
}

std::shared_ptr<CreateEssenceToolView> EssencePictureSteps::showToolPanel(const ToolPanel& panel) {
    // The first time, the essence category list is seeded from the home category list, so the
    // count shown below is never left empty just because nothing was saved yet.
    if (HomeCacheTool::essenceCategoryList().isEmpty())
        HomeCacheTool::saveEssenceCategoryList(HomeCacheTool::categoryList());
    auto tool = CreateEssenceToolView::createEssenceToolView();
    // A panel that fails to load yields null and nothing is shown or wired.
    if (!tool) return nullptr;
    tool->setCategoryCount(HomeCacheTool::essenceCategoryList().size());

    // The button shows its cross while the panel is up, flipping as each
    // slide ends.
    const auto flipCentreButton = [weakButton = panel.centerButton] {
        UIView::animate(
            CreateEssenceToolView::kAnimationDuration, [] {},
            [weakButton](bool) {
                if (auto button = weakButton.lock()) button->setSelected(!button->isSelected());
            });
    };
    tool->alertView(flipCentreButton, flipCentreButton);

    // Pushes only while the host lives, the screen is non-null and the host sits in a navigation
    // controller; in any other case the tap does nothing.
    const auto push = [host = panel.host](const std::shared_ptr<UIViewController>& screen) {
        auto self = host.lock();
        if (!self || !screen) return;
        if (UINavigationController* nav = self->navigationController()) nav->pushViewController(screen, true);
    };
    // The caller's groups function wins when set; otherwise the picker lists every category group.
    // A picker that cannot be made pushes nothing.
    tool->categoryBlock = [push, groups = panel.categoryGroups] {
        auto [screen, picker] = NamedScreen<CategoryPickerScreen>::make();
        if (!picker) return;
        picker->setType(QStringLiteral("KCategoryEssence"));
        picker->setCategoryList(groups ? groups() : HomeCacheTool::allCategoryGroupList());
        push(screen);
    };
    tool->originalBlock = panel.original;
    tool->createEssenceBlock = [push] {
        // The screen is made by its registered name; if the registry returns null, push drops it.
        push(TypeRegistry::create<UIViewController>(ScreenNames::searchToCreateEssencePicture()));
    };
    return tool;
}

void EssencePictureSteps::saveToAlbum(const UIImage& image, std::function<void()> saved) {
    // The saved callback runs only on success and after the toast; a failure shows its own toast
    // and calls nothing else.
    UIImageExtension::savedPhotosAlbum(
        image,
        [saved = std::move(saved)] {
            TipLabel::showToastWithMessage(QStringLiteral("截图已保存到相册"), kToastSeconds,
                                           TipLabel::locationBottom);
            if (saved) saved();
        },
        [] {
            TipLabel::showToastWithMessage(QStringLiteral("保存失败"), kToastSeconds,
                                           TipLabel::locationBottom);
        });
}

void EssencePictureSteps::sharePicture(const std::shared_ptr<BaseViewController>& presenter,
                                       const std::shared_ptr<QuestionGoodModel>& questionGood,
                                       const QString& platform, const UIImage& image,
                                       qint64 successLocation) {
    // Without a presenter or a picture record nothing is shared and no toast is shown.
    if (!presenter || !questionGood) return;
    EssenceShare::Request request;
    request.platform = platform;
    request.image = image;
    request.presenter = presenter;
    request.successLocation = successLocation;
    request.roleName = questionGood->questionName();
    const auto& data = questionGood->customData();
    // The photo URL stays empty when the record has no custom data or that data has no question.
    request.photoUrl = data && data->question ? data->question->photoUrl() : QString();
    request.roleId = questionGood->roleId;
    EssenceShare::share(request);
}
