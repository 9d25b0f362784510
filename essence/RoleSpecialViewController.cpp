/*
 * The placeholder page for role specials: a table screen that, once loaded, adds a single
 * accent-coloured note placed above its view's centre.
 */
#include "essence/RoleSpecialViewController.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr CGFloat kNoteWidth = 200;
constexpr CGFloat kNoteHeight = 50;
}  // namespace

std::shared_ptr<RoleSpecialViewController> RoleSpecialViewController::create() {
    return std::shared_ptr<RoleSpecialViewController>(new RoleSpecialViewController());
}

RoleSpecialViewController::RoleSpecialViewController() = default;
RoleSpecialViewController::~RoleSpecialViewController() = default;

QString RoleSpecialViewController::comingText() {
    return QStringLiteral("开发中，请稍候....");
}

void RoleSpecialViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    noteLabel_ = UILabel::create();
    noteLabel_->setText(comingText());
    noteLabel_->setFont(textfont::notice());
    noteLabel_->setTextColor(palette::accent());
    // 200 wide, or as wide as the text: at this size it is a little wider and
    // would end in an ellipsis.
    const CGFloat width = std::max<CGFloat>(kNoteWidth, std::ceil(noteLabel_->oneLineSize().width));
    noteLabel_->setFrame(CGRect(0, 0, width, kNoteHeight));
    // The position comes from the view's centre at load time and is set by frame, not constraints.
    const CGPoint centre = view()->center();
    noteLabel_->setCenter(CGPoint(centre.x, centre.y - 50));
    view()->addSubview(noteLabel_);
}
