/*
 * Builds the report panel in code and hands it out through a named view resource. registerResource
 * maps "ReportView" to a factory that makes one panel. reportView registers the factory when it is
 * missing, loads the resource and takes the last view it returns. make sizes the panel from the
 * number of reasons, and build places the title, the divider and one button per reason at fixed
 * frames. A tap goes through buttonClick to clickBlockAtIndex with the reason's index and text.
 */
#include "question/views/ReportView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

#include <QtCore/QStringList>

namespace {
const QString kReportViewNib = QStringLiteral("ReportView");
constexpr CGFloat kReportWidth = 260;
constexpr CGFloat kReportRowHeight = 44;
constexpr int kReportFirstTag = 1000;
}  // namespace

const QStringList& ReportView::reasons() {
    static const QStringList list = {QStringLiteral("色情低俗"), QStringLiteral("政治敏感"),
                                     QStringLiteral("广告骚扰"), QStringLiteral("人身攻击"),
                                     QStringLiteral("其他原因")};
    return list;
}

void ReportView::registerResource() {
    UINib::registerNib(kReportViewNib, [] { return std::vector<std::shared_ptr<UIView>>{make()}; });
}

std::shared_ptr<ReportView> ReportView::reportView() {
    // Registering on demand means callers need not call registerResource first; later calls find
    // the name and skip registration.
    if (!UINib::contains(kReportViewNib)) registerResource();
    const auto views = UINib::loadNibNamed(kReportViewNib);
    // An empty load, or a last view that is not a ReportView, gives null.
    return views.empty() ? nullptr : std::dynamic_pointer_cast<ReportView>(views.back());
}

std::shared_ptr<ReportView> ReportView::make() {
    // The height is one title row plus one row per reason, plus the 1 pt divider: 44 × (5 + 1) + 1
    // = 265.
    const CGFloat height = kReportRowHeight * CGFloat(reasons().size() + 1) + 1;
    auto view = std::shared_ptr<ReportView>(new ReportView(CGRect(0, 0, kReportWidth, height)));
    view->build();
    return view;
}

ReportView::ReportView(const CGRect& frame) : UIView(frame) {}
ReportView::~ReportView() = default;

void ReportView::build() {
    setBackgroundColor(palette::background());
    layer()->setCornerRadius(8);
    setClipsToBounds(true);

    titleLabel_ = UILabel::create(CGRect(0, 0, kReportWidth, kReportRowHeight));
    titleLabel_->setText(QStringLiteral("举报"));
    titleLabel_->setFont(textfont::headline());
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    addSubview(titleLabel_);

    lineView_ = UIView::create(CGRect(0, kReportRowHeight, kReportWidth, 1));
    lineView_->setBackgroundColor(palette::mutedText());
    addSubview(lineView_);

    for (qsizetype i = 0; i < reasons().size(); ++i) {
        auto button = UIButton::create(
            CGRect(0, kReportRowHeight + 1 + kReportRowHeight * CGFloat(i), kReportWidth, kReportRowHeight));
        // The tag carries the index, so buttonClick recovers it without searching buttons_.
        button->setTag(kReportFirstTag + int(i));
        button->setTitle(reasons().at(i), UIControlState::normal);
        textstyle::inkCallout().applyTitle(*button);
        // build runs only after make has wrapped the panel in a shared_ptr, which this target
        // registration obtains through sharedView().
        button->addTarget(std::static_pointer_cast<ReportView>(sharedView()), &ReportView::buttonClick,
                          UIControlEvents(UIControlEvent::touchUpInside));
        addSubview(button);
        buttons_.push_back(button);
    }
}

void ReportView::awakeFromNib() {
    UIView::awakeFromNib();
    titleLabel_->setTextColor(palette::secondaryText());
    // A resource load thins the divider from 1 pt to 0.3 pt, fades it, and greys the title.
    CGRect line = lineView_->frame();
    line.size.height = 0.3;
    lineView_->setFrame(line);
    lineView_->setAlpha(0.3);
}

void ReportView::buttonClick(UIButton& sender) {
    if (!clickBlockAtIndex) return;
    // Keeping the panel and a copy of the block lets the call finish even if the block closes the
    // panel or replaces clickBlockAtIndex.
    auto keep = sharedView();
    const auto block = clickBlockAtIndex;
    // For example, tag 1003 reports index 3 together with that button's title.
    block(sender.tag() - kReportFirstTag, sender.titleForState(UIControlState::normal));
}
