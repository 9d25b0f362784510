/*
 * Builds, fills and places the foot shared by question rows, adding its views to a row's content
 * view instead of being a view itself. Call build first, because fill, makeConstraints, hideFoot
 * and show all reach the views it makes. fill puts pictures and names into the heads by role
 * position, and show decides which heads are visible. The strip and heads start hidden, so a row
 * shows none of them until show runs.
 */
#include "feed/views/RoleHeadStrip.h"

#include "api/records/RoleModel.h"
#include "feed/views/RoleIconView.h"
#include "platform/foundation/Strings.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/stores/UserAccountTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"

namespace {
// Characters kept of each role name in a head's label.
constexpr int kStripNameLength = 4;
}

RoleIconView* RoleHeadStrip::roleHead(int index) const {
    // Any index outside 0 to 3 gives null instead of reaching past the array.
    return index >= 0 && index < kHeadCount ? heads_[size_t(index)].get() : nullptr;
}

void RoleHeadStrip::build(UIView& content) {
    lineView_ = UIView::create();
    lineView_->setBackgroundColor(palette::roleStripLine());
    content.addSubview(lineView_);

    headerContentView_ = UIView::create();
    headerContentView_->setHidden(true);
    content.addSubview(headerContentView_);
    // All four heads exist from the start; show only toggles which are visible.
    for (auto& head : heads_) {
        head = RoleIconView::create();
        head->setHidden(true);
        headerContentView_->addSubview(head);
    }

    commentImageView_ = UIImageView::create();
    commentImageView_->setImage(PictureOrPlaceholder::named(QStringLiteral("answerIcon"), CGSize(20, 20)));
    content.addSubview(commentImageView_);

    commentLabel_ = UILabel::create();
    commentLabel_->setFont(textfont::caption());
    commentLabel_->setTextColor(palette::faint());
    content.addSubview(commentLabel_);
}

void RoleHeadStrip::fill(const QList<std::shared_ptr<RoleModel>>& roles, const QString& count) {
    // Only the first four roles are used; with fewer, the later heads keep whatever they held
    // before, and show is what hides them.
    for (int i = 0; i < kHeadCount && i < roles.size(); ++i) {
        const auto& role = roles[i];
        // A null role is skipped, leaving that head's earlier picture and name in place.
        if (!role) continue;
        RoleIconView& head = *heads_[size_t(i)];
        ImageLoader::shared()->load(head.sharedIconImageView(), role->photoUrl(),
                                    UserAccountTool::getHeadImage());
        // Cut by characters that stay whole: an emoji is never split in two.
        head.textLabel()->setText(Strings::prefix(role->rolename(), kStripNameLength));
    }
    commentLabel_->setText(count);
}

void RoleHeadStrip::makeConstraints(UIView& content, const UIView& picture, const LayoutAnchor& stripEnd) {
    lineView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(picture.bottomAnchor()).offset(10);
        m.leading().equalTo(picture.leadingAnchor());
        m.height().equalTo(0.3);
        // The divider is the screen's width less 24, not tied to the content view's width.
        m.width().equalTo(UIScreen::mainScreen().bounds().size.width - 24);
    });
    headerContentView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(lineView_->bottomAnchor()).offset(10);
        m.leading().equalTo(lineView_->leadingAnchor());
        m.height().equalTo(kHeight);
        m.trailing().equalTo(stripEnd).offset(-10);
    });
    for (int i = 0; i < kHeadCount; ++i) {
        heads_[size_t(i)]->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(headerContentView_.get());
            // Heads step 56 apart and are 46 wide, leaving a 10-point gap: head 3 starts at 168
            // and ends at 214.
            m.leading().equalTo(headerContentView_.get()).offset(kHeadStep * i);
            m.size().equalTo(CGSize(46, 50));
        });
    }
    commentLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(&content).offset(-12);
        // The count's top sits at the strip's vertical centre, so the count and its icon lie in
        // the strip's lower half at the right.
        m.top().equalTo(headerContentView_->centerYAnchor());
        m.height().equalTo(15);
    });
    commentImageView_->makeConstraints([&](ConstraintMaker& m) {
        // The icon hangs 8 to the left of the count and follows it as the count's text widens.
        m.trailing().equalTo(commentLabel_->leadingAnchor()).offset(-8);
        m.centerY().equalTo(commentLabel_.get());
        m.size().equalTo(CGSize(20, 20));
    });
    // Just under required: a row still laid out at its first height (before
    // its table sizes it) gives way here instead of breaking a placement.
    content.makeConstraints([&](ConstraintMaker& m) {
        m.bottom()
            .equalTo(headerContentView_->bottomAnchor())
            .offset(10)
            .priority(UILayoutPriorityRequired - 1);
    });
}

void RoleHeadStrip::hideFoot() {
    // Only the divider, count and icon are touched; the strip and heads keep the visibility build
    // or show gave them.
    commentLabel_->setHidden(true);
    commentImageView_->setHidden(true);
    lineView_->setHidden(true);
}

void RoleHeadStrip::show(qsizetype count) {
    headerContentView_->setHidden(false);
    // Heads at index count and above are hidden: a count of 2 shows heads 0 and 1 only, and 0
    // shows none.
    for (int i = 0; i < kHeadCount; ++i) heads_[size_t(i)]->setHidden(i >= count);
    commentLabel_->setHidden(false);
    commentImageView_->setHidden(false);
}
