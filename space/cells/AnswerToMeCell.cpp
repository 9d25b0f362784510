/*
 * Fills a two-label answer row from a UserAnswerToUserModel. setAnswer picks one of two layouts by
 * the record's parentId and builds attributed text that carries the marker picture. icon() loads
 * that picture once per row instance. Rows come from CellWithTableView, which reuses a dequeued
 * row or makes a new one through create().
 */
#include "space/cells/AnswerToMeCell.h"

#include "api/records/UserAnswerToUserModel.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"

std::shared_ptr<AnswerToMeCell> AnswerToMeCell::create(UITableViewCellStyle style,
                                                       const QString& reuseIdentifier) {
    return std::shared_ptr<AnswerToMeCell>(new AnswerToMeCell(style, reuseIdentifier));
}

AnswerToMeCell::AnswerToMeCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : AnswerTwoLabelCell(style, reuseIdentifier) {
    // The base class builds both labels here. setAnswer dereferences titleLabel() and
    // answerLabel(), so this must run before any row is filled.
    layOutUI();
}

std::shared_ptr<AnswerToMeCell> AnswerToMeCell::CellWithTableView(UITableView& tableView) {
    // A dequeued row is returned unchanged; only rows made here have their selection style set to
    // none.
    if (auto cell = tableView.dequeueReusableCellAs<AnswerToMeCell>(reuseIdentifier())) return cell;
    auto cell = create();
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    return cell;
}

const UIImage& AnswerToMeCell::icon() {
    if (!iconMade_) {
        icon_ = UIImageExtension::scaleWithImageName(QStringLiteral("me_icon"), 0.5f);
        iconMade_ = true;
    }
    return icon_;
}

void AnswerToMeCell::setAnswer(const std::shared_ptr<UserAnswerToUserModel>& answer) {
    answer_ = answer;
    // A null answer empties both labels, so a reused row shows no stale text.
    if (!answer) {
        titleLabel()->setText(QString());
        answerLabel()->setText(QString());
        return;
    }
    NSTextAttachment marker;
    marker.image = icon();
    const QString hello = greeting(answer->title, answer->question);
    // A parentId of "0" puts the marker after the greeting and leaves the answer line plain.
    // Otherwise, for userName A, hfUserName B and answer ok, the answer line reads "A @ B", then
    // the marker, then "：ok".
    if (answer->parentId == QLatin1String("0")) {
        NSTextAttributes grey15;
        grey15.font = textfont::callout();
        grey15.foregroundColor = palette::mutedText();
        NSAttributedString title(hello, grey15);
        title.appendAttributedString(NSAttributedString::withAttachment(marker));
        titleLabel()->setAttributedText(title);
        answerLabel()->setText(QStringLiteral("%1：%2").arg(answer->userName, answer->answer));
    } else {
        titleLabel()->setText(hello);
        NSTextAttributes grey18;
        grey18.font = textfont::title();
        grey18.foregroundColor = palette::secondaryText();
        NSAttributedString text(QStringLiteral("%1 @ %2").arg(answer->userName, answer->hfUserName), grey18);
        text.appendAttributedString(NSAttributedString::withAttachment(marker));
        text.appendAttributedString(NSAttributedString(QStringLiteral("：%1").arg(answer->answer), grey18));
        answerLabel()->setAttributedText(text);
    }
    setNeedsLayout();
}
