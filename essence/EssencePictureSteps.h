#pragma once
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

class BaseViewController;
class CreateEssenceToolView;
class QuestionGoodModel;
class RoleTypeCategoryModel;
class UIButton;
class UIImage;
class UINavigationController;
class UIView;
class UIViewController;

// The steps the essence picture screens share: opening a picture's question,
// the bottom bar, the centre button's tool panel, and saving or sharing a
// composed picture.
class EssencePictureSteps {
public:
    EssencePictureSteps() = delete;

    static constexpr float kToastSeconds = 0.5f;

    // The question page of the picture, pushed on `nav`, for the signed-in user.
    static void openQuestion(UINavigationController* nav,
                             const std::shared_ptr<QuestionGoodModel>& questionGood);

    // The bar at the foot of `root`, 50 high with only its top border showing:
    // back at the left, the round centre button, "保存|分享" at the right.
    // The actions run while `owner` lives.
    struct BarActions {
        std::function<void()> back;
        std::function<void()> centre;
        std::function<void()> share;
    };
    struct Bar {
        std::shared_ptr<UIView> bottomView;
        std::shared_ptr<UIButton> centerButton;
    };
    static Bar buildBar(UIView& root, const std::weak_ptr<const void>& owner, BarActions actions);

    // The tool panel of the centre button: the followed essence categories
    // (the home columns when none are followed yet), the centre button's
    // cross while it is up, and its three choices on the host's stack.
    struct ToolPanel {
        std::weak_ptr<UIViewController> host;
        std::weak_ptr<UIButton> centerButton;
        // The groups the category page lists.
        std::function<QList<std::shared_ptr<RoleTypeCategoryModel>>()> categoryGroups;
        // "查看原文".
        std::function<void()> original;
    };
    static std::shared_ptr<CreateEssenceToolView> showToolPanel(const ToolPanel& panel);

    // Writes the picture to the album: "截图已保存到相册" and then `saved`,
    // or "保存失败" and nothing more.
    static void saveToAlbum(const UIImage& image, std::function<void()> saved = {});
    // Shares a composed picture to a platform (a share_platform key) from
    // `presenter`, "分享成功" at `successLocation`, with the share honour after.
    static void sharePicture(const std::shared_ptr<BaseViewController>& presenter,
                             const std::shared_ptr<QuestionGoodModel>& questionGood, const QString& platform,
                             const UIImage& image, qint64 successLocation);
};
