/*
 * Shows one ApproveLetterGroupModel as a date title above a LinkLabel of sentences.
 * setApproveLetterGroupModel builds the text letter by letter and records the UTF-16 range of each
 * user and role name with the letter it belongs to. It then sets the text and adds one link per
 * range. sizeThatFits and layoutSubviews apply the same 10-pt insets, so a measured height matches
 * the laid-out frames.
 */
#include "space/cells/ApproveLetterCell.h"

#include "api/records/ApproveLetterGroupModel.h"
#include "api/records/ApproveLetterModel.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIFont.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

#include <QtCore/QVariantMap>

#include <limits>
#include <vector>

namespace {

// Three format pieces of one sentence, each with a single %1: one for the sender's name, one for
// the role name and one for the count.
struct ApproveLetterPieces {
    const char* user;
    const char* role;
    const char* count;
};

// The sentence pieces of a letter kind; null for kinds the row leaves out.
const ApproveLetterPieces* approveLetterPiecesFor(quint64 activeType) {
    static const ApproveLetterPieces kinds[] = {
        {"%1认可了我是", "%1的带盐人", "(第%1个赞)\n"},
        {"%1愿效忠我cos的", "%1,誓死追随", "(第%1个粉丝)\n"},
        {"%1被我cos的", "%1跪了", "(第%1次置顶)\n"},
    };
    // activeType is unsigned, so 0 and anything above 3 return null; 1 to 3 pick kinds[0] to
    // kinds[2].
    if (activeType < 1 || activeType > 3) return nullptr;
    return &kinds[activeType - 1];
}

}  // namespace

std::shared_ptr<ApproveLetterCell> ApproveLetterCell::create(UITableViewCellStyle style,
                                                             const QString& reuseIdentifier) {
    return std::shared_ptr<ApproveLetterCell>(new ApproveLetterCell(style, reuseIdentifier));
}

ApproveLetterCell::ApproveLetterCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    layoutViews();
}

void ApproveLetterCell::layoutViews() {
    tilteLabel_ = UILabel::create();
    contentView()->addSubview(tilteLabel_);

    descriptionLabel_ = LinkLabel::create();
    const UIFont font = textfont::body();
    descriptionLabel_->setFont(font);
    descriptionLabel_->setNumberOfLines(0);
    descriptionLabel_->setTextColor(palette::secondaryText());
    descriptionLabel_->setHighlightedTextColor(palette::secondaryText());
    descriptionLabel_->setHighlightedShadowColor(palette::black25());
    descriptionLabel_->setVerticalAlignment(LinkLabel::VerticalAlignment::top);
    descriptionLabel_->setLinkColor(palette::linkBlue());
    contentView()->addSubview(descriptionLabel_);
}

void ApproveLetterCell::setApproveLetterGroupModel(const std::shared_ptr<ApproveLetterGroupModel>& group) {
    group_ = group;
    tilteLabel_->setText(group ? QStringLiteral("%1 %2").arg(group->approveTime, group->week) : QString());

    QString text;
    std::vector<NSRange> userRanges;
    std::vector<NSRange> roleRanges;
    std::vector<std::shared_ptr<ApproveLetterModel>> letters;
    if (group) {
        for (const auto& letter : group->approveList) {
            // A null letter, or one with a null sender, role name or role id, gives no sentence
            // and no link. Ranges and letters are only ever pushed together, so index i names the
            // same letter in all three vectors.
            if (!letter || letter->sendUserName.isNull() || letter->roleName.isNull() ||
                letter->roleId.isNull())
                continue;
            const ApproveLetterPieces* pieces = approveLetterPiecesFor(letter->activeType);
            if (!pieces) continue;
            // QString lengths are UTF-16 units, the label's unit for ranges.
            userRanges.push_back(NSRange(text.size(), letter->sendUserName.size()));
            text += QString::fromUtf8(pieces->user).arg(letter->sendUserName);
            roleRanges.push_back(NSRange(text.size(), letter->roleName.size()));
            text += QString::fromUtf8(pieces->role).arg(letter->roleName);
            // The count piece ends with a newline, so each letter takes its own line.
            text += QString::fromUtf8(pieces->count).arg(letter->activeNum);
            letters.push_back(letter);
        }
    }

    // One line height for every line, whatever a name's glyphs need.
    const CGFloat lineHeight = descriptionLabel_->font().lineHeight();
    NSParagraphStyle paragraph;
    paragraph.minimumLineHeight = lineHeight;
    paragraph.maximumLineHeight = lineHeight;
    NSAttributedString styled(text);
    // With no usable letters the text is empty and no paragraph style is added.
    if (!text.isEmpty()) styled.addParagraphStyle(paragraph, NSRange(0, text.size()));
    descriptionLabel_->setAttributedText(styled);

    for (size_t i = 0; i < userRanges.size(); ++i)
        descriptionLabel_->addLink(userRanges[i], QVariantMap{{QString::fromLatin1(ClickUserNameKey),
                                                               QVariant::fromValue(letters[i])}});
    for (size_t i = 0; i < roleRanges.size(); ++i)
        descriptionLabel_->addLink(roleRanges[i], QVariantMap{{QString::fromLatin1(ClickRoleNameKey),
                                                               QVariant::fromValue(letters[i])}});
    setNeedsLayout();
}

CGSize ApproveLetterCell::sizeThatFits(CGSize size) const {
    const CGFloat w = size.width;
    CGRect titleFrame = tilteLabel_->frame();
    // Although const, this sets the title label's frame so that sizeToFit wraps at the row's inner
    // width. For w 320, a 20-pt title and 40-pt text give 20 + 40 + 30 = 90; the 30 is the top,
    // middle and bottom 10-pt gaps that layoutSubviews also uses.
    titleFrame.size.width = w - 20;
    tilteLabel_->setFrame(titleFrame);
    tilteLabel_->sizeToFit();
    const CGFloat titleHeight = tilteLabel_->frame().size.height;
    const CGFloat textHeight =
        descriptionLabel_->sizeThatFits(CGSize(w - 20, std::numeric_limits<CGFloat>::max())).height;
    return CGSize(w, titleHeight + textHeight + 30);
}

void ApproveLetterCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat w = frame().size.width;
    // The zero height lets sizeToFit set the title's height from its text, at x 10 and width w -
    // 20.
    tilteLabel_->setFrame(CGRect(10, 10, w - 20, 0));
    tilteLabel_->sizeToFit();
    const CGFloat titleBottom = tilteLabel_->frame().origin.y + tilteLabel_->frame().size.height;
    const CGSize fit = descriptionLabel_->sizeThatFits(CGSize(w - 20, std::numeric_limits<CGFloat>::max()));
    descriptionLabel_->setFrame(CGRect(10, titleBottom + 10, w - 20, fit.height));
}
