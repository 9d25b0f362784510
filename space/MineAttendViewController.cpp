/*
 * Container page that makes its four child lists lazily and hands them to the segmented base class
 * in the order of its segment titles. Each child getter creates its page once and returns that
 * same instance afterwards, so childrenInAddingOrder and childForSegment share the pages.
 */
#include "space/MineAttendViewController.h"

#include "api/records/UserModel.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/EssencePictureListScreen.h"
#include "shell/contracts/NamedScreen.h"
#include "space/AnswerToMeViewController.h"
#include "space/MineAnswerViewController.h"
#include "space/MineQuestionViewController.h"

namespace {
// The signed-in user's own pictures, with their count line.
constexpr quint64 kOwnEssencePictures = 1;
}  // namespace

// The constructor is protected, so outside subclasses create is the only way to make one, and it
// always yields a shared_ptr.
std::shared_ptr<MineAttendViewController> MineAttendViewController::create() {
    return std::shared_ptr<MineAttendViewController>(new MineAttendViewController());
}

MineAttendViewController::MineAttendViewController() = default;
MineAttendViewController::~MineAttendViewController() = default;

QString MineAttendViewController::titleText() {
    return QStringLiteral("参 与");
}

std::shared_ptr<AnswerToMeViewController> MineAttendViewController::answerToMeVC() {
    if (!answerToMeVC_) answerToMeVC_ = AnswerToMeViewController::create();
    return answerToMeVC_;
}

std::shared_ptr<MineQuestionViewController> MineAttendViewController::mineQuestionVC() {
    if (!mineQuestionVC_) mineQuestionVC_ = MineQuestionViewController::create();
    return mineQuestionVC_;
}

std::shared_ptr<MineAnswerViewController> MineAttendViewController::mineAnswerVC() {
    if (!mineAnswerVC_) mineAnswerVC_ = MineAnswerViewController::create();
    return mineAnswerVC_;
}

std::shared_ptr<UIViewController> MineAttendViewController::essencePictureListVC() {
    if (essencePictureListVC_) return essencePictureListVC_;
    // make returns the page and its typed interface separately; when the interface is null but the
    // page is not, the page is used without the user and list type set.
    auto [list, screen] = NamedScreen<EssencePictureListScreen>::make();
    if (screen) {
        screen->setUserId(AppDelegate::user()->userid);
        screen->setDisplayEssencePictureListType(kOwnEssencePictures);
    }
    // The switch keeps working with a plain page in the slot.
    essencePictureListVC_ = list ? list : BaseViewController::create();
    return essencePictureListVC_;
}

QStringList MineAttendViewController::segmentTitles() const {
    return {QStringLiteral("回复我的"), QStringLiteral("我的提问"), QStringLiteral("我的回复"),
            QStringLiteral("我的精华")};
}

std::vector<std::shared_ptr<UIViewController>> MineAttendViewController::childrenInAddingOrder() {
    // Same order as segmentTitles, so index i of both refers to the same page.
    return {answerToMeVC(), mineQuestionVC(), mineAnswerVC(), essencePictureListVC()};
}

// Indices map one to one onto segmentTitles; anything outside 0 to 3 returns null.
std::shared_ptr<UIViewController> MineAttendViewController::childForSegment(int index) {
    switch (index) {
        case 0:
            return answerToMeVC();
        case 1:
            return mineQuestionVC();
        case 2:
            return mineAnswerVC();
        case 3:
            return essencePictureListVC();
        default:
            return nullptr;
    }
}
