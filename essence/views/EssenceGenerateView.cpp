/*
 * Builds one essence picture from what its data source returns. A reload creates the container,
 * background, scroll view and rounded card table once, then fills the card with the question
 * header, the main answers as section headers and their replies as rows, and sizes every part from
 * measured heights. capView sets the capture flag, reloads with a random footer and blurImage_ as
 * background, snapshots the container, then reloads without the flag to restore the on-screen
 * layout. Heights come from two offscreen templates and are kept in each record's viewHeight, so a
 * record is measured only once. Each reload whose question has a photo URL starts a download, and
 * the result is stored for later reloads to show.
 */
#include "essence/views/EssenceGenerateView.h"

#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "essence/cells/EssenceSecondaryAnswerCell.h"
#include "essence/views/EssenceMainAnswerHeaderView.h"
#include "essence/views/EssenceTableHeaderView.h"
#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/LayerRasterization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "shell/contracts/EssenceGenerateViewDataSource.h"
#include "shell/contracts/EssenceGenerateViewDelegate.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIViewExtension.h"

ZEPH_REGISTER_TYPE(EssenceGenerateView, EssencePictureComposer);

namespace {

// Keys of offscreenCells_, one per measuring template; each key always holds the type its template
// accessor puts there, which the static_casts below rely on.
const QString kMainAnswerTemplateKey = QStringLiteral("MainAnswerKey");
const QString kSecondaryTemplateKey = QStringLiteral("SecondaryCellKey");
// Header views made up front by createCacheHeaderViews, under keys 0 to 5.
constexpr int kFirstHeaderViews = 6;

// Height over width of a picture; a missing one counts as a flat strip.
CGFloat essenceAspect(const UIImage& image) {
    // A zero-width picture gives 0, and callers turn an aspect of 0 into a zero width or height.
    // Example: a 150 x 56 logo gives 56 / 150 = 0.373.
    const CGSize s = image.size();
    return s.width > 0 ? s.height / s.width : 0;
}

}  // namespace

std::shared_ptr<EssenceGenerateView> EssenceGenerateView::create(const CGRect& frame) {
    // The constructor is protected, so std::make_shared cannot reach it and a plain new is wrapped
    // instead.
    return std::shared_ptr<EssenceGenerateView>(new EssenceGenerateView(frame));
}

EssenceGenerateView::EssenceGenerateView(const CGRect& frame) : EssencePictureComposer(frame) {}

EssenceGenerateView::~EssenceGenerateView() = default;

void EssenceGenerateView::setDataSource(std::weak_ptr<EssenceGenerateViewDataSource> dataSource) {
    // Held weakly: once the source is gone, a reload sees no question, an empty answer list and
    // display type 0.
    dataSource_ = std::move(dataSource);
}

void EssenceGenerateView::setDelegate(std::weak_ptr<EssenceGenerateViewDelegate> delegate) {
    delegate_ = std::move(delegate);
}

UIView* EssenceGenerateView::bottomContainerView(int index) const {
    // Any index outside 1 to 3 gives null. A slot also stays null until a capture has built that
    // footer through footer().
    return index >= 1 && index <= 3 ? bottomContainerViews_[index - 1].get() : nullptr;
}

// ---- Building

UITableView& EssenceGenerateView::ensureTableView() {
    // Built once. Its width is bounds width minus 10, taken at the first call and never changed,
    // and its height stays 0 until a reload sets it. The templates measure at this width.
    if (tableView_) return *tableView_;
    const CGFloat w = bounds().size.width;
    tableView_ = UITableView::create(CGRect(5, 5, w - 10, 0), UITableViewStyle::grouped);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    auto me = self();
    // The view is both data source and delegate. Scrolling and touches are off because the outer
    // scroll view does the scrolling.
    tableView_->setDataSource(std::weak_ptr<UITableViewDataSource>(me));
    tableView_->setTableDelegate(me);
    tableView_->setScrollEnabled(false);
    tableView_->layer()->setCornerRadius(6);
    tableView_->layer()->setBorderWidth(1);
    tableView_->layer()->setBorderColor(palette::background());
    tableView_->setBackgroundColor(palette::background());
    tableView_->setUserInteractionEnabled(false);
    return *tableView_;
}

std::shared_ptr<UIView> EssenceGenerateView::footer(int index) {
    // No bounds check: index must be 1 to 3. Each footer is built on first use and then reused for
    // later captures.
    auto& slot = bottomContainerViews_[index - 1];
    if (!slot) slot = makeFooter(index);
    return slot;
}

// Three layouts. 1 has a dotted line, a 56 pt QR code and a small logo beside it; 2 has a dotted
// line over a wide logo; any other index has a logo filling the whole footer. Heights follow the
// screen width times the logo's aspect.
std::shared_ptr<UIView> EssenceGenerateView::makeFooter(int index) const {
    auto footer = UIView::create();
    footer->setBackgroundColor(palette::background());
    const UIView* box = footer.get();
    const CGFloat screenWidth = UIScreen::mainScreen().bounds().size.width;

    // Captures by reference and runs at once, so footer and box are still alive when it does.
    auto dottedLine = [&] {
        auto line = UIImageView::create();
        line->setImage(
            PictureOrPlaceholder::named(QStringLiteral("dotted_line"), CGSize(screenWidth - 60, 1)));
        footer->addSubview(line);
        line->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(box).offset(5);
            m.left().right().equalTo(box).inset(25);
            m.height().equalTo(1);
        });
    };

    if (index == 1) {
        dottedLine();
        auto qr = UIImageView::create();
        qr->setImage(PictureOrPlaceholder::named(QStringLiteral("EssenceShare-QR"), CGSize(56, 56)));
        footer->addSubview(qr);
        qr->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(box).offset(17);
            m.left().equalTo(box).offset(32);
            m.size().equalTo(CGSize(56, 56));
            // The fitting first lays the footer out 10 pt high: its bottom
            // gives way there without a conflict, and still sets the fitted height.
            m.bottom().equalTo(box).offset(-5).priority(UILayoutPriorityRequired - 1);
        });
        auto logo = UIImageView::create();
        logo->setImage(PictureOrPlaceholder::named(QStringLiteral("EssenceShare-logo1"), CGSize(150, 56)));
        footer->addSubview(logo);
        const CGFloat aspect = essenceAspect(logo->image());
        logo->makeConstraints([&](ConstraintMaker& m) {
            m.left().equalTo(qr->rightAnchor()).offset(15);
            m.height().equalTo(56);
            // Keeps the logo's proportions at 56 pt high. Example: a 150 x 56 image has aspect
            // 0.373, so the width is 56 / 0.373 = 150.
            m.width().equalTo(aspect > 0 ? 56 / aspect : 0);
            m.bottom().equalTo(qr->bottomAnchor()).offset(-5);
        });
    } else if (index == 2) {
        dottedLine();
        auto logo = UIImageView::create();
        logo->setImage(
            PictureOrPlaceholder::named(QStringLiteral("EssenceShare-logo2"), CGSize(screenWidth, 60)));
        footer->addSubview(logo);
        // Example: on a 375 pt screen a 375 x 60 image has aspect 0.16, giving a height of 375 ×
        // 0.16 = 60.
        const CGFloat height = screenWidth * essenceAspect(logo->image());
        logo->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(box).offset(15);
            m.left().right().equalTo(box).inset(10);
            m.height().equalTo(height);
            m.bottom().equalTo(box).priority(UILayoutPriorityRequired - 1);  // as above
        });
    } else {
        auto logo = UIImageView::create();
        logo->setImage(
            PictureOrPlaceholder::named(QStringLiteral("EssenceShare-logo3"), CGSize(screenWidth, 80)));
        footer->addSubview(logo);
        const CGFloat height = screenWidth * essenceAspect(logo->image());
        logo->makeConstraints([&](ConstraintMaker& m) {
            m.edges().equalTo(box);
            m.height().equalTo(height).priority(UILayoutPriorityRequired - 1);  // as above
        });
    }
    return footer;
}

UIView& EssenceGenerateView::ensureOriginalContainerView() {
    // Built once and reused. Reloads move it into the scroll view and show or hide it.
    if (originalContainerView_) return *originalContainerView_;
    originalContainerView_ = UIView::create();
    originalContainerView_->setBackgroundColor(palette::background());
    originalContainerView_->layer()->setCornerRadius(6);

    originalButton_ = UIButton::create();
    originalButton_->setAdjustsImageWhenHighlighted(false);
    textstyle::softCallout().applyTitle(*originalButton_);
    originalButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::right);
    originalButton_->setTitle(QStringLiteral("作者: 佚名"), UIControlState::normal);
    originalButton_->addTarget(self(), &EssenceGenerateView::originalTapped,
                               UIControlEvents(UIControlEvent::touchUpInside));
    originalContainerView_->addSubview(originalButton_);
    const UIView* bar = originalContainerView_.get();
    originalButton_->makeConstraints([&](ConstraintMaker& m) {
        m.top().bottom().equalTo(bar);
        m.right().equalTo(bar).offset(-5);
        // The button spans the bar's top and bottom, and its 40 pt height yields if the bar's own
        // frame conflicts with it.
        m.height().equalTo(authorBarHeight).priorityHigh();
    });
    return *originalContainerView_;
}

void EssenceGenerateView::originalTapped() {
    // Holds a strong reference while the delegate runs, since the delegate may drop the last
    // outside reference to this view.
    auto keep = self();
    if (auto d = delegate_.lock()) d->essenceGenerateViewDidSelectedOriginal(*this);
}

// ---- Composing

double EssenceGenerateView::reloadDataAndReturnHeight() {
    // Example: answers measuring 300 give d = 300 + 191 + 10 = 501 and a table height of 506.
    // orginalHeight_ is then 516, or 566 with the author bar off-capture (516 + 40 + 10). The
    // return value is the container height that setHeights left.
    auto keep = self();
    didLoad_ = true;
    auto source = dataSource_.lock();
    // Every reload asks the source again; nothing from an earlier reload's data is kept beyond
    // these fields.
    question_ = source ? source->essenceGenerateViewQuestion(*this) : nullptr;
    showAnswerList_ =
        source ? source->essenceGenerateViewAnswerList(*this) : QList<std::shared_ptr<MainAnswerModel>>();
    displayType_ = source ? source->essenceGenerateViewDisplayType(*this) : 0;
    const CGFloat w = bounds().size.width;
    const CGFloat h = bounds().size.height;

    if (!containerView_) {
        containerView_ = UIView::create(bounds());
        addSubview(containerView_);
    }
    if (!backgroundView_) {
        backgroundView_ = UIImageView::create(bounds());
        LayerRasterization::setShouldRasterize(*backgroundView_->layer(), true);
        containerView_->addSubview(backgroundView_);
    }
    // Starts a download on each reload whose question has a URL, including both reloads of a
    // capture.
    if (question_ && !question_->photoUrl().isEmpty()) downloadPhoto(question_->photoUrl());
    if (!scrollView_) {
        scrollView_ = UIScrollView::create(bounds());
        containerView_->addSubview(scrollView_);
        scrollView_->addSubview(ensureTableView().sharedView());
    }
    if (!headerView_) {
        headerView_ = EssenceTableHeaderView::create();
        headerView_->setBackgroundColor(palette::background());
    }
    UITableView& table = ensureTableView();
    // Header, bar and footer all take the table's width, not the view's.
    const CGFloat t = table.frame().size.width;
    headerView_->setFrame(CGRect(0, 0, t, headerHeight));
    headerView_->setQuestion(question_);
    table.setTableHeaderView(headerView_);

    const CGFloat answers = tableViewCalculateHeight(showAnswerList_);
    CGFloat d = answers + headerHeight + 10;
    CALayer& photoLayer = *headerView_->backgroundImageView()->layer();

    if (capture_) {
        // footer() indexes without a check, so picked must land in 1 to 3. lastFooter_ records
        // which footer this capture used.
        const int picked = int(Random::shared().uniform(3)) + 1;
        lastFooter_ = picked;
        auto chosen = footer(picked);
        const CGFloat fitted =
            UIViewExtension::getFittingCompressedSizeWithBounds(*chosen, CGRect(0, 0, t, 10)).height;
        chosen->setFrame(CGRect(0, 0, t, fitted));
        table.setTableFooterView(chosen);
        // The footer's fitted height joins the card's height only while capturing. Off-capture the
        // footer is removed.
        d += fitted;
        // The header keeps the photo it loaded itself until ours has come.
        if (!orginImage_.isNull()) headerView_->backgroundImageView()->setImage(orginImage_);
        // Rasterization is switched off on the photo and background while capturing, and on again
        // in the branch below.
        LayerRasterization::setShouldRasterize(photoLayer, false);
        LayerRasterization::setShouldRasterize(*backgroundView_->layer(), false);
        backgroundView_->setImage(blurImage_);
    } else {
        LayerRasterization::setShouldRasterize(photoLayer, true);
        LayerRasterization::setShouldRasterize(*backgroundView_->layer(), true);
        if (!orginImage_.isNull()) headerView_->backgroundImageView()->setImage(orginImage_);
        // Off-capture the background is a flat page color rather than the photo.
        backgroundView_->setImage(UIImageExtension::imageWithColor(palette::pageBackground()));
        table.setTableFooterView(nullptr);
    }

    CGRect tableFrame = table.frame();
    tableFrame.size.height = d + 5;
    table.setFrame(tableFrame);
    // The table starts at y 5 and is d + 5 high, and 5 more points of margin follow, so the
    // content ends at d + 15.
    orginalHeight_ = d + 15;
    CGRect backgroundFrame = backgroundView_->frame();
    // Kept at the view's own height here; setHeights below decides the final value.
    backgroundFrame.size.height = h;
    backgroundView_->setFrame(backgroundFrame);

    if (displayType_ == 1) {
        UIView& bar = ensureOriginalContainerView();
        if (capture_) {
            // During a capture the author bar is hidden, so it does not appear in the picture, and
            // its height is not added.
            bar.setHidden(true);
        } else {
            // Removed and added again so repeated reloads place it once, right under the table at
            // y = d + 5.
            bar.removeFromSuperview();
            orginalHeight_ += authorBarHeight;
            bar.setFrame(CGRect(5, d + 5, t, authorBarHeight));
            scrollView_->addSubview(bar.sharedView());
            bar.setHidden(false);
            // A missing question or an empty name gives the anonymous title.
            const QString name = question_ ? question_->userName : QString();
            originalButton_->setTitle(
                name.isEmpty() ? QStringLiteral("作者: 佚名") : QStringLiteral("作者: %1").arg(name),
                UIControlState::normal);
            orginalHeight_ += 10;
        }
    } else if (originalContainerView_) {
        // A source that stops asking for the bar does not keep an old one.
        originalContainerView_->setHidden(true);
    }

    scrollView_->setContentSize(CGSize(w, orginalHeight_));
    if (capture_) {
        // A capture always sizes the container to the full content so the snapshot holds all of
        // it.
        setHeights(orginalHeight_);
    } else {
        setHeights(h);
        const DelegateAnswer<quint64> direction =
            source ? source->essenceGenerateViewDirection(*this) : std::nullopt;
        // With no answer, the height stays the view's and interaction is left as it was. A nonzero
        // answer scrolls to the top and allows scrolling. 0 sizes the container to the content and
        // turns touches off.
        if (direction) {
            if (*direction != 0) {
                scrollView_->setContentOffset(CGPoint(scrollView_->contentOffset().x, 0));
                scrollView_->setUserInteractionEnabled(true);
            } else {
                setHeights(orginalHeight_);
                scrollView_->setUserInteractionEnabled(false);
            }
        }
    }

    table.reloadData();
    return containerView_->frame().size.height;
}

void EssenceGenerateView::setHeights(CGFloat height) {
    // Needs containerView_, backgroundView_ and scrollView_ to exist, which only a reload
    // guarantees.
    for (UIView* v : {containerView_.get(), static_cast<UIView*>(backgroundView_.get()),
                      static_cast<UIView*>(scrollView_.get())}) {
        CGRect f = v->frame();
        f.size.height = height;
        v->setFrame(f);
    }
}

UIImage EssenceGenerateView::capView() {
    auto keep = self();
    // captureCount_ counts every call, whatever the snapshot holds.
    ++captureCount_;
    capture_ = true;
    reloadDataAndReturnHeight();
    // Lays out at once so the footer's constraints settle before the snapshot is drawn.
    containerView_->layoutIfNeeded();
    const UIImage image = UIImageExtension::captureView(*containerView_);
    capture_ = false;
    // The second reload restores the on-screen state. The footer built for the capture stays
    // cached for the next one.
    reloadDataAndReturnHeight();
    return image;
}

double EssenceGenerateView::calculateViewHeight() {
    // Holds a strong reference while the data source's calls run.
    auto keep = self();
    auto source = dataSource_.lock();
    const QList<std::shared_ptr<MainAnswerModel>> list =
        source ? source->essenceGenerateViewAnswerList(*this) : QList<std::shared_ptr<MainAnswerModel>>();
    const quint64 type = source ? source->essenceGenerateViewDisplayType(*this) : 0;
    // The table must exist so the templates measure at its width, even though nothing is shown.
    ensureTableView();
    // Predicts the height without building the view. Example: answers of 300 give 300 + 191 + 10 +
    // 10 = 511, or 561 with display type 1. That matches reload's 516 and 566, less the 5 pt top
    // margin, and it never counts a footer.
    double height = tableViewCalculateHeight(list) + headerHeight + 10 + 10;
    if (type == 1) height += authorBarHeight + 10;
    return height;
}

void EssenceGenerateView::layoutSubviews() {
    EssencePictureComposer::layoutSubviews();
    // Composes on the first layout only if nobody has called reload yet.
    if (!didLoad_) reloadDataAndReturnHeight();
}

// ---- The photo

void EssenceGenerateView::downloadPhoto(const QString& url) {
    ImageLoader::shared()->download(
        url, weakGuard(self(), [this](const UIImage& image, const QByteArray&, const std::optional<Error>&) {
            photoDownloaded(image);
        }));
}

void EssenceGenerateView::photoDownloaded(const UIImage& image) {
    // A failed download keeps the last good photo for the next capture.
    if (image.isNull()) return;
    // Off-capture the raw photo serves as both images, with no blur, and the next reload shows it.
    if (!capture_) {
        orginImage_ = image;
        blurImage_ = image;
        return;
    }
    struct Prepared {
        UIImage photo;
        UIImage blurred;
    };
    // Encoding and blurring take long: off main, and the images are set on
    // main, where the next reload reads them.
    runInBackground(
        [image] {
            Prepared prepared;
            // The photo is re-encoded as PNG at its own scale, and the blur is made from that
            // copy.
            prepared.photo = UIImage::imageWithData(image.pngData(), image.scale());
            prepared.blurred = ImageEffects::applyLightEffect(prepared.photo);
            return prepared;
        },
        weakGuard(self(), [this](Prepared prepared) {
            // A photo that fails to decode leaves both stored images as they were.
            if (prepared.photo.isNull()) return;
            orginImage_ = prepared.photo;
            blurImage_ = prepared.blurred;
        }));
}

// ---- Heights

EssenceMainAnswerHeaderView& EssenceGenerateView::mainAnswerTemplate() {
    // Made once per key with option type 0, and reused for every measurement.
    auto& slot = offscreenCells_[kMainAnswerTemplateKey];
    if (!slot) {
        auto header = EssenceMainAnswerHeaderView::createPlain();
        header->setOptionType(0);
        slot = header;
    }
    return static_cast<EssenceMainAnswerHeaderView&>(*slot);
}

EssenceSecondaryAnswerCell& EssenceGenerateView::secondaryAnswerTemplate() {
    auto& slot = offscreenCells_[kSecondaryTemplateKey];
    if (!slot) {
        auto cell = EssenceSecondaryAnswerCell::create();
        cell->setOptionType(0);
        slot = cell;
    }
    return static_cast<EssenceSecondaryAnswerCell&>(*slot);
}

CGFloat EssenceGenerateView::calculateTableViewHeaderHeightWithMainAnswer(
    const std::shared_ptr<MainAnswerModel>& mainAnswer) {
    if (!mainAnswer) return 0;
    // Only a positive viewHeight counts as measured, so a record that measured 0 is measured again
    // on every call. A record keeps its first height even if the card's width later changes.
    if (mainAnswer->viewHeight > 0) return mainAnswer->viewHeight;
    EssenceMainAnswerHeaderView& measure = mainAnswerTemplate();
    // Only the width is set. The height is read from the frame after setMainAnswer, so the
    // template must size itself there.
    measure.setBounds(CGRect(0, 0, ensureTableView().frame().size.width, measure.bounds().size.height));
    measure.setMainAnswer(mainAnswer);
    // Written into the shared record, so every view using this record reuses the height.
    mainAnswer->viewHeight = measure.frame().size.height;
    ++templateMeasureCount_;
    return mainAnswer->viewHeight;
}

CGFloat EssenceGenerateView::calculateTableViewCellHeightWithSecondaryAnswer(
    const std::shared_ptr<SecondaryAnswerModel>& secondaryAnswer) {
    if (!secondaryAnswer) return 0;
    if (secondaryAnswer->viewHeight > 0) return secondaryAnswer->viewHeight;
    EssenceSecondaryAnswerCell& measure = secondaryAnswerTemplate();
    measure.setBounds(CGRect(0, 0, ensureTableView().frame().size.width, measure.bounds().size.height));
    // The card shows every reply without its strip: measure it so.
    secondaryAnswer->showLoadMore = false;
    measure.setSecondaryAnswer(secondaryAnswer);
    secondaryAnswer->viewHeight = measure.contentView()->frame().size.height;
    ++templateMeasureCount_;
    return secondaryAnswer->viewHeight;
}

CGFloat EssenceGenerateView::tableViewCalculateHeight(const QList<std::shared_ptr<MainAnswerModel>>& list) {
    CGFloat height = 0;
    for (const auto& mainAnswer : list) {
        // Null main answers add nothing; null replies return 0 from the reply measure.
        if (!mainAnswer) continue;
        height += calculateTableViewHeaderHeightWithMainAnswer(mainAnswer);
        for (const auto& reply : mainAnswer->answerSecondaryVos)
            height += calculateTableViewCellHeightWithSecondaryAnswer(reply);
    }
    return height;
}

// ---- The card

DelegateAnswer<qint64> EssenceGenerateView::numberOfSectionsInTableView(UITableView&) {
    // Null entries still count as sections; they get no rows and a 0 header height.
    return showAnswerList_.size();
}

qint64 EssenceGenerateView::numberOfRowsInSection(UITableView&, qint64 section) {
    if (section < 0 || section >= showAnswerList_.size() || !showAnswerList_[section]) return 0;
    return showAnswerList_[section]->answerSecondaryVos.size();
}

std::shared_ptr<UITableViewCell> EssenceGenerateView::cellForRowAtIndexPath(UITableView& table,
                                                                            const IndexPath& indexPath) {
    auto cell = EssenceSecondaryAnswerCell::cellWithTableView(table, 0);
    // Rows exist only in sections whose entry is non-null, so these lookups stay within the lists.
    const auto& replies = showAnswerList_[indexPath.section()]->answerSecondaryVos;
    const auto& reply = replies[indexPath.row()];
    // Laid out at the card's width, as measured, whatever width it had before.
    CGRect frame = cell->frame();
    frame.size.width = table.bounds().size.width;
    cell->setFrame(frame);
    // Matches the flag used when measuring, so the row fills the height measured for it.
    if (reply) reply->showLoadMore = false;
    cell->setSecondaryAnswer(reply);
    return cell;
}

DelegateAnswer<CGFloat> EssenceGenerateView::heightForRowAtIndexPath(UITableView&,
                                                                     const IndexPath& indexPath) {
    return calculateTableViewCellHeightWithSecondaryAnswer(
        showAnswerList_[indexPath.section()]->answerSecondaryVos[indexPath.row()]);
}

DelegateAnswer<CGFloat> EssenceGenerateView::heightForHeaderInSection(UITableView&, qint64 section) {
    // A section outside the list gets 0.1 instead of a measured height.
    if (section < 0 || section >= showAnswerList_.size()) return 0.1;
    return calculateTableViewHeaderHeightWithMainAnswer(showAnswerList_[section]);
}

DelegateAnswer<CGFloat> EssenceGenerateView::heightForFooterInSection(UITableView&, qint64) {
    // Every section has a 0.1 footer and no footer view.
    return 0.1;
}

std::shared_ptr<EssenceMainAnswerHeaderView> EssenceGenerateView::makeCacheHeaderView() {
    // Takes a header from the table's reuse queue, and falls back to a fresh one with the same
    // identifier when that header already sits under a key.
    auto header = EssenceMainAnswerHeaderView::headerWithTableView(*tableView_, 0);
    // The table's reuse queue may hand back one of ours: each key keeps a
    // view of its own.
    for (const auto& [key, cached] : cacheHeaderCells_)
        if (cached == header)
            return EssenceMainAnswerHeaderView::create(EssenceMainAnswerHeaderView::headerIdentifier);
    return header;
}

void EssenceGenerateView::createCacheHeaderViews() {
    // Returns at once when six or more keys exist, so update constraints is only marked on the
    // pass that fills keys 0 to 5.
    if (cacheHeaderCells_.size() >= kFirstHeaderViews) return;
    for (qint64 key = 0; key < kFirstHeaderViews; ++key) {
        auto& slot = cacheHeaderCells_[key];
        if (!slot) slot = makeCacheHeaderView();
        slot->setNeedsUpdateConstraints();
    }
}

std::shared_ptr<EssenceMainAnswerHeaderView> EssenceGenerateView::cachedHeaderView(qint64 section) {
    createCacheHeaderViews();
    // Pictures of more than six answers get further views on demand.
    auto& slot = cacheHeaderCells_[section];
    // Example: section 7 finds no view under key 7 and gets a new one, kept there for later
    // reloads.
    if (!slot) slot = makeCacheHeaderView();
    return slot;
}

DelegateAnswer<std::shared_ptr<UIView>> EssenceGenerateView::viewForHeaderInSection(UITableView&,
                                                                                    qint64 section) {
    if (section < 0 || section >= showAnswerList_.size()) return std::shared_ptr<UIView>();
    auto header = cachedHeaderView(section);
    // The same view serves its section on every reload, so it is taken off any old parent before
    // the table places it.
    header->removeFromSuperview();
    header->setMainAnswer(showAnswerList_[section]);
    return std::static_pointer_cast<UIView>(header);
}

DelegateAnswer<std::shared_ptr<UIView>> EssenceGenerateView::viewForFooterInSection(UITableView&, qint64) {
    return std::shared_ptr<UIView>();
}

Implemented EssenceGenerateView::didSelectRowAtIndexPath(UITableView&, const IndexPath&) {
    // Reports selection as handled but does nothing; the table has touches turned off.
    return Implemented::yes;
}
