/*
 * Builds and drives the honor card: a white panel of kWidth by kHeight laid out in code with a
 * round head picture, name and badge labels, a row of kStarCount star views and two green task
 * buttons. setHonorModel fills the labels and lights the stars of finished tasks; selectStartType
 * lights one star with a pulse; lighting the follow or share star hides that task's button.
 * showInview puts a dim cover and the card into a host and scales the card in; a tap on the cover
 * calls hide, which scales it out, removes both and runs the dismiss block. Each card also refills
 * itself from the honor-data notification.
 */
#include "honor/HonorView.h"

#include "api/records/HonorModel.h"
#include "honor/HonorStarView.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/BaseViewController.h"
#include "shell/UserAccountTool.h"
#include "widgets/Palette.h"

namespace {

// Star index of each selectStartType number: 3 and 5 (agree, agree again)
// share a star.
int honorStarIndexOfType(quint64 type) {
    // Numbers above 5 give -1, which selectStartType ignores, so an unknown type lights nothing.
    switch (type) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
        case 5:
            return 3;
        case 4:
            return 4;
        default:
            return -1;
    }
}

// A task counts as finished in either the done or the twinkle state.
bool honorTaskDone(quint64 state) {
    return state == HonorModel::kDone || state == HonorModel::kTwinkle;
}

// Long names are cut to their first ten characters, without an ellipsis,
// and never inside an emoji.
QString honorShortName(const QString& name) {
    // Example: an 11-character name goes to Strings::prefix with 10, while a 10-character name is
    // shown whole.
    return name.size() >= 11 ? Strings::prefix(name, 10) : name;
}

std::shared_ptr<UILabel> honorLabel(const CGRect& frame, const UIFont& font, const UIColor& color) {
    auto label = UILabel::create(frame);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignment::center);
    return label;
}

std::shared_ptr<UIButton> honorTaskButton(const CGRect& frame, const QString& title) {
    auto button = UIButton::create(frame);
    button->setTitle(title, UIControlState::normal);
    button->setTitleColor(UIColor::whiteColor(), UIControlState::normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    button->setBackgroundColor(palette::honorTaskGreen());
    button->layer()->setCornerRadius(5);
    return button;
}

}  // namespace

std::shared_ptr<HonorView> HonorView::create() {
    auto view = std::shared_ptr<HonorView>(new HonorView());
    view->build();
    return view;
}

std::shared_ptr<HonorView> HonorView::honorView() {
    return std::dynamic_pointer_cast<HonorView>(HonorCard::honorView());
}

HonorView::HonorView() : HonorCard(CGRect(0, 0, kWidth, kHeight)) {}

void HonorView::build() {
    setBackgroundColor(UIColor::whiteColor());
    layer()->setCornerRadius(10);

    // (280 - 70) / 2 = 105 centres the 70-point picture; a corner radius of half its side with
    // masking makes it a circle.
    headerImageView_ = UIImageView::create(CGRect((kWidth - 70) / 2, 20, 70, 70));
    headerImageView_->setBackgroundColor(palette::grey230());
    headerImageView_->layer()->setCornerRadius(35);
    headerImageView_->layer()->setMasksToBounds(true);
    addSubview(headerImageView_);

    nameLabel_ = honorLabel(CGRect(0, 100, kWidth, 24), UIFont::boldSystemFontOfSize(17), palette::grey51());
    addSubview(nameLabel_);
    depictLabel_ = honorLabel(CGRect(0, 128, kWidth, 18), UIFont::systemFontOfSize(12), palette::grey153());
    addSubview(depictLabel_);

    const CGFloat starSize = 32, gap = 10;
    // Centres the star row: 5 stars of 32 with 4 gaps of 10 make 200 points, so starsLeft = (280 -
    // 200) / 2 = 40 and the stars sit at x = 40, 82, 124, 166 and 208.
    const CGFloat starsLeft = (kWidth - kStarCount * starSize - (kStarCount - 1) * gap) / 2;
    for (int i = 0; i < kStarCount; ++i) {
        auto star = HonorStarView::create(CGRect(starsLeft + i * (starSize + gap), 158, starSize, starSize));
        stars_.push_back(star);
        addSubview(star);
    }

    bottomLabel_ = honorLabel(CGRect(0, 204, kWidth, 18), UIFont::systemFontOfSize(12), palette::grey51());
    addSubview(bottomLabel_);

    attentionButton_ = honorTaskButton(CGRect(30, 244, 100, 36), QStringLiteral("关注"));
    shareButton_ = honorTaskButton(CGRect(150, 244, 100, 36), QStringLiteral("分享"));
    addSubview(attentionButton_);
    addSubview(shareButton_);
    // The button and notification handlers capture only this weak reference, so they do not keep
    // the card alive and do nothing once it is gone.
    std::weak_ptr<HonorView> weak = std::static_pointer_cast<HonorView>(sharedView());
    attentionButton_->addTarget(
        weak,
        [weak](UIControl&) {
            auto self = weak.lock();
            if (self && self->attentionBlock_) self->attentionBlock_();
        },
        UIControlEvent::touchUpInside);
    shareButton_->addTarget(
        weak,
        [weak](UIControl&) {
            auto self = weak.lock();
            if (self && self->shareBlock_) self->shareBlock_();
        },
        UIControlEvent::touchUpInside);

    // The observer is registered against lifetime_, the card's own member, and acts only while the
    // weak reference still locks.
    NotificationCenter::defaultCenter().addObserver(
        lifetime_, BaseViewController::postHonorDataNotificationName(), [weak](const Notification& note) {
            auto self = weak.lock();
            if (!self) return;
            // A post without a record leaves the card as it is.
            if (auto model = note.record<HonorModel>(BaseViewController::postHonorDataKey()))
                self->setHonorModel(model);
        });
}

HonorStarView* HonorView::star(int index) const {
    // Negative indexes and those of kStarCount or more give nullptr instead of reading past
    // stars_.
    return index >= 0 && index < int(stars_.size()) ? stars_[index].get() : nullptr;
}

void HonorView::setHonorModel(const std::shared_ptr<HonorModel>& model) {
    model_ = model;
    // A null model is still stored, so honorModel() returns null, but the labels and stars keep
    // what they showed.
    if (!model) return;
    ImageLoader::shared()->load(headerImageView_, model->photourl, UserAccountTool::getHeadImage());

    // The role name wins and the user name is the fallback; the bottom line is set only when one
    // of them is non-empty, otherwise it keeps its earlier text.
    const QString name = !model->rolename.isEmpty() ? model->rolename : model->user_name;
    nameLabel_->setText(honorShortName(name));
    // A badge_number below 1, including 0 or an unreadable value, shows the all-claimed text;
    // otherwise the line shows the count from badge_remanant.
    if (model->badge_number.toInt64() < 1)
        depictLabel_->setText(QStringLiteral("已领完"));
    else
        depictLabel_->setText(
            QStringLiteral("本周还剩%1枚徽章可以领取").arg(model->badge_remanant.toInt64()));
    if (!name.isEmpty())
        bottomLabel_->setText(QStringLiteral("集齐合体星,合成【%1】徽章").arg(honorShortName(name)));

    // A record only lights stars; it never puts one out.
    const bool done[kStarCount] = {
        honorTaskDone(model->replyOneState()),
        honorTaskDone(model->attentionState()),
        honorTaskDone(model->shareState()),
        honorTaskDone(model->praiseState()) || honorTaskDone(model->questionState()),
        honorTaskDone(model->replyTwoState()),
    };
    // Stars are lit without the pulse, so refilling from a record plays no animation; star 3
    // lights when either the praise or the question task is finished.
    for (int i = 0; i < kStarCount; ++i)
        if (done[i]) lightStar(i, false);
}

void HonorView::lightStar(int index, bool pulse) {
    // index must be 0 to 4; both callers keep it there, the refill loop by its bound and
    // selectStartType by dropping -1.
    HonorStarView* star = stars_[index].get();
    star->setLit(true);
    // Star 1 is the follow task and star 2 the share task, so lighting either hides the button
    // that performs it; nothing here shows those buttons again.
    if (index == 1) attentionButton_->setHidden(true);
    if (index == 2) shareButton_->setHidden(true);
    if (!pulse) return;
    // keep holds the star view through both closures: the pulse shrinks it to 20% over
    // kPulseDuration, then returns it to full size over another kPulseDuration.
    std::shared_ptr<UIView> keep = star->sharedView();
    UIView::animate(
        kPulseDuration, [keep] { keep->setTransform(CGAffineTransform::makeScale(0.2, 0.2)); },
        [keep](bool) {
            UIView::animate(kPulseDuration, [keep] { keep->setTransform(CGAffineTransform::identity()); });
        });
}

void HonorView::selectStartType(quint64 type) {
    const int index = honorStarIndexOfType(type);
    if (index < 0) return;
    lightStar(index, true);
}

void HonorView::showInview(const std::shared_ptr<UIView>& host, Block completion) {
    // With no host nothing is shown and completion does not run.
    if (!host) return;
    auto self = std::static_pointer_cast<HonorView>(sharedView());
    // The cover is made once and reused while it exists; hide drops it, so the next showInview
    // makes a new cover with a new tap recognizer.
    if (!cover_) {
        cover_ = UIView::create(UIScreen::mainScreen().bounds());
        cover_->setBackgroundColor(UIColor::colorWithWhite(0.5));
        cover_->setAlpha(0.3);
        auto tap = UITapGestureRecognizer::create();
        std::weak_ptr<HonorView> weak = self;
        tap->addAction([weak](UIGestureRecognizer&) {
            if (auto card = weak.lock()) card->hide();
        });
        cover_->addGestureRecognizer(tap);
    }
    // Clearing hiding_ lets the next tap on the cover start a hide again.
    hiding_ = false;
    host->addSubview(cover_);
    host->setBackgroundColor(UIColor::whiteColor());
    const CGRect b = host->bounds();
    // The card starts from identity so an earlier shrink does not carry over, is centred in the
    // host, shrunk to 1%, grown to 110% over kGrowDuration and settled to full size over
    // kSettleDuration; completion runs only after the settle.
    setTransform(CGAffineTransform::identity());
    setCenter(CGPoint(b.size.width / 2, b.size.height / 2));
    host->addSubview(self);
    setTransform(CGAffineTransform::makeScale(0.01, 0.01));
    UIView::animate(
        kGrowDuration, [self] { self->setTransform(CGAffineTransform::makeScale(1.1, 1.1)); },
        [self, completion = std::move(completion)](bool) {
            UIView::animate(
                kSettleDuration, [self] { self->setTransform(CGAffineTransform::identity()); },
                [completion](bool) {
                    if (completion) completion();
                });
        });
}

void HonorView::hide() {
    // Further taps during the hide animation are ignored until its completion clears the flag.
    if (hiding_) return;
    hiding_ = true;
    auto self = std::static_pointer_cast<HonorView>(sharedView());
    UIView::animate(
        kHideDuration, [self] { self->setTransform(CGAffineTransform::makeScale(0.01, 0.01)); },
        [self](bool) {
            // The cover is removed and released before the card; the transform goes back to
            // identity so a later showInview starts from full size, and the dismiss block runs
            // last.
            if (self->cover_) {
                self->cover_->removeFromSuperview();
                self->cover_.reset();
            }
            self->removeFromSuperview();
            self->setTransform(CGAffineTransform::identity());
            self->hiding_ = false;
            if (auto block = self->dimissBlock()) block();
        });
}
