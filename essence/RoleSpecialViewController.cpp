#include "essence/RoleSpecialViewController.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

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
    noteLabel_ = UILabel::create(CGRect(0, 0, 200, 50));
    noteLabel_->setText(comingText());
    noteLabel_->setFont(textfont::notice());
    noteLabel_->setTextColor(palette::accent());
    const CGPoint centre = view()->center();
    noteLabel_->setCenter(CGPoint(centre.x, centre.y - 50));
    view()->addSubview(noteLabel_);
}
