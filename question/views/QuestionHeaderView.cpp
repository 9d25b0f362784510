/*
 * Shows a question at the head of its page: a tappable picture, a title, the question text, reply
 * and role counts, an options button and a separator, all placed by constraints in build().
 * setQuestion() fills them from a QuestionModel and forces constraints and layout at once;
 * layoutSubviews() then sets the header's height to the separator's bottom. The options button
 * opens an OptionMenu whose three items run the owner's deleteBlock, reportBlock or boringBlock
 * through runBlock. The boring item also records the question id in HomeCacheTool, so a repeated
 * tap only shows a toast.
 */
#include "question/views/QuestionHeaderView.h"

#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "question/popups/OptionMenu.h"
#include "shell/AppDelegate.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TipLabel.h"

namespace {
const QString kQuestionFirstOptionTipKey = QStringLiteral("QuestionFirstOptionTip");
// Height of the picture and the side of its square placeholder.
constexpr CGFloat kQuestionPictureHeight = 190;

CGFloat questionHeaderScreenWidth() {
    return UIScreen::mainScreen().bounds().size.width;
}
}  // namespace

std::shared_ptr<QuestionHeaderView> QuestionHeaderView::create(const CGRect& frame) {
    auto header = std::shared_ptr<QuestionHeaderView>(new QuestionHeaderView(frame));
    header->build();
    return header;
}

// Same as create() but as wide as the screen.
std::shared_ptr<QuestionHeaderView> QuestionHeaderView::createScreenWide() {
    auto header = create();
    CGRect frame = header->frame();
    frame.size.width = questionHeaderScreenWidth();
    header->setFrame(frame);
    return header;
}

// The base takes an empty reuse identifier, so the frame is set afterwards.
QuestionHeaderView::QuestionHeaderView(const CGRect& frame) : UITableViewHeaderFooterView(QString()) {
    setFrame(frame);
}

QuestionHeaderView::~QuestionHeaderView() = default;

void QuestionHeaderView::build() {
    UIView* content = contentView();
    content->setBackgroundColor(palette::background());

    headerIconImageView_ = UIImageView::create();
    headerIconImageView_->setContentMode(UIViewContentMode::scaleAspectFit);
    headerIconImageView_->setUserInteractionEnabled(true);
    auto pictureTap = UITapGestureRecognizer::create();
    // The block is copied before the call so it stays alive even if calling it replaces
    // headerIconImageViewBlock.
    pictureTap->addTarget(self(), [this](UIGestureRecognizer&) {
        if (!headerIconImageViewBlock) return;
        const auto block = headerIconImageViewBlock;
        block(*headerIconImageView_);
    });
    headerIconImageView_->addGestureRecognizer(pictureTap);
    content->addSubview(headerIconImageView_);

    // Every label gets the same colour and is added to the content view; 0 lines lets the title
    // and question wrap freely.
    auto label = [&](CGFloat size, int lines) {
        auto l = UILabel::create();
        l->setFont(UIFont::systemFontOfSize(size));
        l->setTextColor(palette::text());
        l->setNumberOfLines(lines);
        content->addSubview(l);
        return l;
    };
    titleLabel_ = label(18, 0);
    questionLabel_ = label(16, 0);
    replyNumberLabel_ = label(10, 1);
    roleNumberLabel_ = label(10, 1);

    optionButton_ = UIButton::create();
    optionButton_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("header_menu_default"), CGSize(20, 20)),
        UIControlState::normal);
    optionButton_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("header_menu_selected"), CGSize(20, 20)),
        UIControlState::highlighted);
    optionButton_->setImageEdgeInsets(UIEdgeInsets(10, 10, 10, 10));
    optionButton_->addTarget(self(), &QuestionHeaderView::optionButtonClik,
                             UIControlEvents(UIControlEvent::touchUpInside));
    content->addSubview(optionButton_);

    bottomSepView_ = UIView::create();
    bottomSepView_->setBackgroundColor(palette::faint());
    bottomSepView_->setAlpha(0.3);
    content->addSubview(bottomSepView_);

    const UIView* header = this;
    const UIView* box = content;
    const UIView* picture = headerIconImageView_.get();
    const UIView* title = titleLabel_.get();
    const UIView* text = questionLabel_.get();
    const UIView* replies = replyNumberLabel_.get();
    const UIView* roles = roleNumberLabel_.get();
    const UIView* sep = bottomSepView_.get();
    // The picture is 20 narrower than the screen, centred, so 10 on each side: 375 gives 355.
    const CGFloat pictureWidth = questionHeaderScreenWidth() - 20;
    // The content view ends at the separator's bottom, so its height follows the labels above.
    content->makeConstraints([&](ConstraintMaker& m) {
        m.top().leading().trailing().equalTo(header);
        m.bottom().equalTo(sep->bottomAnchor());
    });
    headerIconImageView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(box->topAnchor()).offset(10);
        m.centerX().equalTo(box->centerXAnchor());
        m.width().equalTo(pictureWidth);
        m.height().equalTo(kQuestionPictureHeight);
    });
    titleLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(picture->bottomAnchor()).offset(5);
        m.leading().equalTo(box->leadingAnchor()).offset(5);
        m.trailing().equalTo(box->trailingAnchor());
    });
    questionLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(title->bottomAnchor()).offset(3);
        m.leading().equalTo(box->leadingAnchor()).offset(5);
        m.trailing().equalTo(box->trailingAnchor());
    });
    replyNumberLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(text->bottomAnchor()).offset(5);
        m.leading().equalTo(box->leadingAnchor()).offset(5);
        m.height().equalTo(10);
    });
    roleNumberLabel_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(text->bottomAnchor()).offset(5);
        m.leading().equalTo(replies->trailingAnchor()).offset(5);
        m.height().equalTo(10);
    });
    optionButton_->makeConstraints([&](ConstraintMaker& m) {
        m.trailing().equalTo(box->trailingAnchor()).offset(5);
        m.size().equalTo(CGSize(40, 40));
        m.bottom().equalTo(sep->bottomAnchor());
    });
    // The separator comes 10 below the role count and is the last item in the column, so its
    // bottom decides the header's height.
    bottomSepView_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(roles->bottomAnchor()).offset(10);
        m.height().equalTo(3);
        m.leading().trailing().equalTo(box);
    });
}

// Width reset first so labels wrap at the screen width; a null question gives the placeholder,
// empty text and counts of 0.
void QuestionHeaderView::setQuestion(const std::shared_ptr<QuestionModel>& question) {
    CGRect frame = this->frame();
    frame.size.width = questionHeaderScreenWidth();
    setFrame(frame);
    question_ = question;
    const UIImage placeholder = PictureOrPlaceholder::named(
        QStringLiteral("ic_answer_photo_default"), CGSize(kQuestionPictureHeight, kQuestionPictureHeight));
    if (question_ && !question_->photoUrl().isEmpty()) {
        ImageLoader::shared()->load(headerIconImageView_, question_->photoUrl(), placeholder);
    } else {
        // Any pending load is cancelled so a late picture from an earlier question cannot replace
        // the placeholder.
        ImageLoader::shared()->cancelLoads(headerIconImageView_.get());
        headerIconImageView_->setImage(placeholder);
    }
    // An absent role name leaves the greeting as it was.
    if (question_ && !question_->questionName().isNull())
        titleLabel_->setText(QStringLiteral("Hi,%1").arg(question_->questionName()));
    questionLabel_->setText(question_ ? question_->questionContent() : QString());
    replyNumberLabel_->setText(
        QStringLiteral("神回复%1").arg(question_ ? question_->replyNumber().toInt64() : 0));
    roleNumberLabel_->setText(QStringLiteral("生命体%1").arg(question_ ? question_->roleNum().toInt64() : 0));
    // Constraints and layout run now, so the header's height is right when this returns.
    setNeedsUpdateConstraints();
    updateConstraintsIfNeeded();
    setNeedsLayout();
    layoutIfNeeded();
}

void QuestionHeaderView::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    // Multi-line labels wrap at their laid-out widths.
    titleLabel_->setPreferredMaxLayoutWidth(titleLabel_->bounds().size.width);
    questionLabel_->setPreferredMaxLayoutWidth(questionLabel_->bounds().size.width);
    // As tall as the content, down to the separator's bottom.
    const CGRect sep = bottomSepView_->convertRectToView(bottomSepView_->bounds(), this);
    CGRect frame = this->frame();
    frame.size.width = questionHeaderScreenWidth();
    // As tall as the separator's bottom: a separator ending at 320 gives a header 320 high.
    frame.size.height = sep.maxY();
    setFrame(frame);
    // Setting the frame can call for layout again; it runs once more only then.
    if (needsLayout()) UITableViewHeaderFooterView::layoutSubviews();
}

void QuestionHeaderView::optionButtonClik() {
    auto bind = [this](void (QuestionHeaderView::*action)(UIView&)) {
        return weakGuard(self(), [this, action](UIView& item) { (this->*action)(item); });
    };
    const auto user = AppDelegate::user();
    // True only when a question and a signed-in user exist and their ids match; the menu gets it
    // as its own flag.
    const bool own = question_ && user && UserModel::isSameUserId(question_->userId, user->userid);
    menu_ = OptionMenu::show(
        kQuestionFirstOptionTipKey, QStringLiteral("header_boring_tip"), own, *contentView(),
        optionButton_->frame(),
        {bind(&QuestionHeaderView::deleteItemClick), bind(&QuestionHeaderView::reportItemClick),
         bind(&QuestionHeaderView::boringItemClick)});
}

void QuestionHeaderView::runBlock(const Block& block) {
    if (!block) return;
    // keep holds the header alive and copy holds the block while the owner's code runs.
    auto keep = self();
    const Block copy = block;
    copy(*this);
}

void QuestionHeaderView::reportItemClick(UIView& item) {
    runBlock(reportBlock);
    OptionMenu::itemPressed(item, menu_);
}

void QuestionHeaderView::deleteItemClick(UIView& item) {
    runBlock(deleteBlock);
    OptionMenu::itemPressed(item, menu_);
}

void QuestionHeaderView::boringItemClick(UIView& item) {
    const QString questionId = question_ ? question_->questionId() : QString();
    // A missing question gives a null id, which is never counted as already marked.
    const bool already = !questionId.isNull() && HomeCacheTool::borings().contains(questionId);
    // Marked at the tap, right after the test: a page closed before the press
    // ends has already asked the server, and must keep the mark.
    if (!already && !questionId.isEmpty()) HomeCacheTool::saveBoringWithId(questionId);
    OptionMenu::itemPressed(item, menu_);
    // A repeated tap only tells the user; boringBlock runs on the first mark alone.
    if (already) {
        TipLabel::showToastWithMessage(QStringLiteral("已踩过"), 2.0f, TipLabel::locationBottom);
        return;
    }
    TipLabel::showToastWithMessage(QStringLiteral("3天内5个没劲的话题将被沉底"), 2.0f,
                                   TipLabel::locationBottom);
    runBlock(boringBlock);
}
