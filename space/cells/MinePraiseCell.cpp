/*
 * Builds and fills the rows for roles the user has played. create lays out the picture, name,
 * detail, praise button and bottom rule in code and keeps weak references to them. awakeFromNib
 * styles these views and wires the picture's tap to headerTap, which calls headerTapHandler.
 * setPraiseInfo fills every view from one record. When the row becomes first responder, inputView
 * and inputAccessoryView supply a number picker and a Done bar, each made once; Done calls dodo to
 * resign.
 */
#include "space/cells/MinePraiseCell.h"

#include "api/records/PraiseInfoModel.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIToolbar.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/helpers/AttributedStringExtension.h"

std::shared_ptr<MinePraiseCell> MinePraiseCell::create() {
    auto cell = std::shared_ptr<MinePraiseCell>(new MinePraiseCell());
    UIView* content = cell->contentView();

    auto header = UIImageView::create();
    auto name = UILabel::create();
    auto detail = UILabel::create();
    auto praise = UIButton::create();
    auto line = UIView::create();
    // All five views go into the content view first; every constraint below ties a view to the
    // content view or to a sibling.
    for (const auto& v : std::vector<std::shared_ptr<UIView>>{header, name, detail, praise, line})
        content->addSubview(v);

    header->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(content).offset(15);
        // The picture is 50 x 50, 15 pt from the leading edge and centred; the name and detail sit
        // 3 pt inside its top and bottom edges.
        m.centerY().equalTo(content);
        m.size().equalTo(CGSize(kHeaderSide, kHeaderSide));
    });
    praise->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(content).offset(-15);
        m.centerY().equalTo(content);
        m.height().equalTo(30);
    });
    name->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(header->trailingAnchor()).offset(12);
        m.top().equalTo(header->topAnchor()).offset(3);
        // With lessOrEqual, a long name stops 10 pt short of the praise button instead of running
        // under it.
        m.trailing().lessOrEqual(praise->leadingAnchor()).offset(-10);
    });
    detail->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(name->leadingAnchor());
        m.bottom().equalTo(header->bottomAnchor()).offset(-3);
        m.trailing().lessOrEqual(praise->leadingAnchor()).offset(-10);
    });
    line->makeConstraints([&](ConstraintMaker& m) {
        m.leading().equalTo(content).offset(15);
        m.trailing().bottom().equalTo(content);
        m.height().equalTo(0.5);
    });

    // The content view holds the subviews; the cell keeps only weak references, and every use
    // locks them first.
    cell->headerImageView_ = header;
    cell->roleNameLabel_ = name;
    cell->detailLabel_ = detail;
    cell->priaseButton_ = praise;
    cell->bottomLineView_ = line;
    return cell;
}

// The nib name is also the reuse identifier; CellWithTableView dequeues and loads by that name.
MinePraiseCell::MinePraiseCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, nibName()) {}
MinePraiseCell::~MinePraiseCell() = default;

QString MinePraiseCell::nibName() {
    return QStringLiteral("MinePraiseCell");
}

void MinePraiseCell::registerNib() {
    nib_row::registerCreated<MinePraiseCell>(nibName());
}

std::shared_ptr<MinePraiseCell> MinePraiseCell::CellWithTableView(UITableView& table) {
    // Dequeues or loads by the nib name, with create passed as the way to build a new row.
    return nib_row::dequeueOrLoad<MinePraiseCell>(table, nibName(), nibName(), [] { return create(); });
}

void MinePraiseCell::awakeFromNib() {
    UITableViewCell::awakeFromNib();
    if (auto header = headerImageView_.lock()) {
        // Half of the 50-pt side, 25 pt, which makes the clipped square picture round.
        header->layer()->setCornerRadius(kHeaderSide / 2);
        header->setClipsToBounds(true);
        header->layer()->setBorderWidth(0.5);
        header->layer()->setBorderColor(palette::mutedText());
        // Enables touches on the picture so the tap recognizer added below can fire.
        header->setUserInteractionEnabled(true);
        auto tap = UITapGestureRecognizer::create();
        // shared_from_this needs the cell to be owned by a shared_ptr, which create provides.
        tap->addTarget(std::static_pointer_cast<MinePraiseCell>(shared_from_this()),
                       &MinePraiseCell::headerTap);
        header->addGestureRecognizer(tap);
    }
    if (auto name = roleNameLabel_.lock()) {
        textstyle::inkSubhead().apply(*name);
    }
    if (auto detail = detailLabel_.lock()) {
        textstyle::mutedBody().apply(*detail);
    }
    if (auto praise = priaseButton_.lock()) {
        praise->setAdjustsImageWhenHighlighted(false);
        praise->setTitleColor(palette::accent(), UIControlState::normal);
    }
}

void MinePraiseCell::setPraiseInfo(const std::shared_ptr<PraiseInfoModel>& info) {
    praiseInfo_ = info;
    // A null record shows the fields of a default-constructed model, so a reused row drops the
    // previous role's values.
    const PraiseInfoModel empty;
    const PraiseInfoModel& p = info ? *info : empty;
    if (auto header = headerImageView_.lock())
        ImageLoader::shared()->load(header, p.photoUrl,
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kHeaderSide, kHeaderSide)));
    if (auto name = roleNameLabel_.lock()) name->setText(p.name);
    if (auto detail = detailLabel_.lock()) {
        const QString prefix = QStringLiteral("扮演 ");
        const QString count = QString::number(p.simulationCount);
        const QString suffix = QStringLiteral(" 次");
        // E.g. count 12: "扮演 " is 3 characters, so the ranges are (0,3), (3,2) and (5,2). The
        // middle range, the count, is passed with the accent colour; the outer two get the text
        // colour, and all three use the footnote font.
        const QList<NSRange> ranges{NSRange(0, prefix.size()), NSRange(prefix.size(), count.size()),
                                    NSRange(prefix.size() + count.size(), suffix.size())};
        const UIFont font = textfont::footnote();
        detail->setAttributedText(AttributedStringExtension::AttStringTransform(
            prefix + count + suffix, ranges, {palette::text(), palette::accent(), palette::text()},
            {font, font, font}, ranges));
    }
    // E.g. praiseCount 7 shows "赞7".
    if (auto praise = priaseButton_.lock())
        praise->setTitle(QStringLiteral("赞%1").arg(p.praiseCount), UIControlState::normal);
}

void MinePraiseCell::headerTap() {
    if (!headerTapHandler) return;
    // Holds a strong reference while the handler runs, so the cell outlives a handler that removes
    // it from the table.
    auto keep = shared_from_this();
    headerTapHandler(*this);
}

void MinePraiseCell::dodo() {
    // Giving up first responder puts away the picker and its Done bar.
    resignFirstResponder();
}

DelegateAnswer<QString> MinePraiseCell::titleForRow(UIPickerView&, int row, int) {
    // Rows are titled by their index: "0" to "4" for the five rows.
    return QString::number(row);
}

std::shared_ptr<UIView> MinePraiseCell::inputView() const {
    if (!picker_) {
        // In this const method, shared_from_this gives a pointer to const, so it is cast back to
        // non-const to register the cell as the picker's delegate and data source.
        auto self = std::const_pointer_cast<MinePraiseCell>(
            std::static_pointer_cast<const MinePraiseCell>(shared_from_this()));
        // As on the phone, a picker keeps its own height: 50 would show one row.
        picker_ = UIPickerView::create(CGRect(0, 0, 320, UIPickerView::defaultHeight));
        // Weak references: the cell owns the picker through picker_, so strong ones back to the
        // cell would make a cycle.
        picker_->setDelegate(std::weak_ptr<UIPickerViewDelegate>(self));
        picker_->setDataSource(std::weak_ptr<UIPickerViewDataSource>(self));
        picker_->setShowsSelectionIndicator(true);
    }
    return picker_;
}

std::shared_ptr<UIView> MinePraiseCell::inputAccessoryView() const {
    if (!toolbar_) {
        auto self = std::const_pointer_cast<MinePraiseCell>(
            std::static_pointer_cast<const MinePraiseCell>(shared_from_this()));
        // Made once on first ask and kept, like the picker.
        toolbar_ = UIToolbar::create(CGRect(0, 0, 320, 44));
        auto done = UIBarButtonItem::createWithSystemItem(UIBarButtonSystemItem::done);
        // Done calls dodo on this cell.
        done->setTarget(self, &MinePraiseCell::dodo);
        toolbar_->setItems({done});
    }
    return toolbar_;
}
