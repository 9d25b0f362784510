/*
 * Base for the news rows of a followed user. addLineAndName builds the top rule and the name with
 * their constraints and keeps both weakly. styleLineAndName later gives them their colours and
 * font.
 */
#include "social/cells/AttentionOtherUserCell.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"

AttentionOtherUserCell::AttentionOtherUserCell(const QString& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::defaultStyle, reuseIdentifier) {}
AttentionOtherUserCell::~AttentionOtherUserCell() = default;

std::shared_ptr<UILabel> AttentionOtherUserCell::addLineAndName(CGFloat nameHeight) {
    UIView* content = contentView();
    auto line = UIView::create();
    auto name = UILabel::create();
    content->addSubview(line);
    content->addSubview(name);

    // The content is pinned to the row's top and sides only; each row's own bottom constraint sets
    // the height.
    content->makeConstraints([&](ConstraintMaker& m) { m.top().leading().trailing().equalTo(this); });
    line->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().trailing().equalTo(content);
        m.height().equalTo(7);
    });
    name->makeConstraints([&](ConstraintMaker& m) {
        // The name sits 10 pt under the 7 pt rule, so its top is 17 pt down.
        m.top().equalTo(line->bottomAnchor()).offset(10);
        m.leading().equalTo(content).offset(kRowInset);
        m.height().equalTo(nameHeight);
    });
    topLineView_ = line;
    otherUserNameLabel_ = name;
    return name;
}

void AttentionOtherUserCell::styleLineAndName(CGFloat nameFontSize) {
    if (auto line = topLineView_.lock()) line->setBackgroundColor(palette::rowDivider());
    if (auto name = otherUserNameLabel_.lock()) {
        name->setTextColor(palette::optionBlue());
        name->setFont(UIFont::systemFontOfSize(nameFontSize));
    }
}
