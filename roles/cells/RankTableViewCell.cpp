/*
 * Builds and fills a ranking row with a rank number, a round tappable head picture, a name and a
 * praise count. create constructs the cell and runs build, which makes the views and schedules a
 * constraint pass. updateConstraints installs the layout constraints once, and setRankDataModel
 * fills the views and forces that pass right away. A tap on the head calls headerTapBlock with the
 * cell.
 */
#include "roles/cells/RankTableViewCell.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "roles/RankDataModel.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

std::shared_ptr<RankTableViewCell> RankTableViewCell::create(UITableViewCellStyle style,
                                                             const QString& identifier) {
    auto cell = std::shared_ptr<RankTableViewCell>(new RankTableViewCell(style, identifier));
    // build calls shared_from_this, which needs the cell to be owned by a shared_ptr already, so
    // it cannot run inside the constructor.
    cell->build();
    return cell;
}

RankTableViewCell::RankTableViewCell(UITableViewCellStyle style, const QString& identifier)
    : UITableViewCell(style, identifier) {}
RankTableViewCell::~RankTableViewCell() = default;

QString RankTableViewCell::identifier() {
    return QStringLiteral("RankTableViewCellID");
}

std::shared_ptr<RankTableViewCell> RankTableViewCell::cellWithTableView(UITableView& table) {
    // A dequeued row of another type casts to null, and a fresh cell is made instead.
    auto cell = std::dynamic_pointer_cast<RankTableViewCell>(table.dequeueReusableCell(identifier()));
    if (!cell) cell = create(UITableViewCellStyle::defaultStyle, identifier());
    // This is set on every returned row, whether reused or new.
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    return cell;
}

void RankTableViewCell::build() {
    rankLabel_ = UILabel::create();
    textstyle::lightLargeTitle().apply(*rankLabel_);
    rankLabel_->setTextAlignment(NSTextAlignment::center);
    headerView_ = UIImageView::create(CGRect(0, 0, kHeadSide, kHeadSide));
    headerView_->layer()->setCornerRadius(kHeadSide / 2);
    headerView_->setClipsToBounds(true);
    headerView_->setUserInteractionEnabled(true);
    auto tap = UITapGestureRecognizer::create();
    // The block is read at tap time, so it may be set or replaced after build. An empty block
    // makes the tap do nothing.
    tap->addTarget(shared_from_this(), [this](UIGestureRecognizer&) {
        if (headerTapBlock) headerTapBlock(*this);
    });
    headerView_->addGestureRecognizer(tap);
    roleNameLabel_ = UILabel::create();
    roleNameLabel_->setFont(textfont::callout());
    praiseLabel_ = UILabel::create();
    textstyle::accentCallout().apply(*praiseLabel_);
    praiseLabel_->setTextAlignment(NSTextAlignment::right);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{rankLabel_, headerView_,
                                                                        roleNameLabel_, praiseLabel_})
        contentView()->addSubview(v);
    setNeedsUpdateConstraints();
}

void RankTableViewCell::updateConstraints() {
    // Constraints are made only on the first pass. Later passes fall through to the base class, so
    // the constraints are never added twice.
    if (!didSetupConstraints_) {
        didSetupConstraints_ = true;
        UIView* content = contentView();
        // From left to right: the rank spans 10 to 35 and the head 45 to 90. The name runs from
        // 100 up to 10 points before the praise label, whose right edge is 10 in from the trailing
        // side.
        rankLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.centerY().equalTo(content);
            m.leading().equalTo(content->leadingAnchor()).offset(10);
            m.width().equalTo(25);
        });
        headerView_->makeConstraints([&](ConstraintMaker& m) {
            m.centerY().equalTo(content);
            m.leading().equalTo(rankLabel_->trailingAnchor()).offset(10);
            m.width().equalTo(kHeadSide);
            m.height().equalTo(kHeadSide);
        });
        praiseLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.centerY().equalTo(content);
            m.trailing().equalTo(content->trailingAnchor()).offset(-10);
        });
        roleNameLabel_->makeConstraints([&](ConstraintMaker& m) {
            m.centerY().equalTo(content);
            m.leading().equalTo(headerView_->trailingAnchor()).offset(10);
            m.trailing().equalTo(praiseLabel_->leadingAnchor()).offset(-10);
        });
    }
    UITableViewCell::updateConstraints();
}

void RankTableViewCell::setRankDataModel(const std::shared_ptr<RankDataModel>& model) {
    rankDataModel_ = model;
    // A null model clears the rank and the name, passes an empty URL to the loader with the
    // placeholder, and shows the praise as 0.
    rankLabel_->setText(model ? QString::number(model->rankNumber) : QString());
    ImageLoader::shared()->load(
        headerView_, model ? model->url : QString(),
        PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), CGSize(kHeadSide, kHeadSide)));
    roleNameLabel_->setText(model ? model->name : QString());
    praiseLabel_->setText(QStringLiteral("%1赞").arg(model ? model->praise : 0));
    // Marking the constraints and then forcing the update makes the first call install them at
    // once, rather than at the next layout pass.
    setNeedsUpdateConstraints();
    updateConstraintsIfNeeded();
}
