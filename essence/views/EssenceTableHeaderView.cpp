/*
 * Draws the top of an essence picture: the question's photo filling the view, a gradient strip,
 * and two white labels stacked up from the bottom edge. create builds the subviews once, showing a
 * placeholder picture and loading text. setQuestion lays everything out from the current bounds,
 * then starts the photo load. The loaded image is handed over through BackgroundQueue before it
 * reaches the image view, and a null image is ignored.
 */
#include "essence/views/EssenceTableHeaderView.h"

#include "api/records/QuestionModel.h"
#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/LayerRasterization.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

namespace {

// Both labels show this text until setQuestion replaces it.
const QString kEssenceHeaderLoadingText = QStringLiteral("加载中。。。");

// The placeholder is made at screen width by defaultHeight on each call, both at build time and as
// the loader's fallback.
UIImage essenceHeaderPlaceholder() {
    return PictureOrPlaceholder::named(
        QStringLiteral("ic_answer_photo_default"),
        CGSize(UIScreen::mainScreen().bounds().size.width, EssenceTableHeaderView::defaultHeight));
}

std::shared_ptr<UILabel> essenceHeaderWhiteLabel(CGFloat fontSize) {
    auto label = UILabel::create();
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setNumberOfLines(0);
    label->setTextColor(palette::background());
    // Zero lines lets a long question wrap freely. Its measured height then decides how far up the
    // title and gradient start.
    label->setText(kEssenceHeaderLoadingText);
    return label;
}

}  // namespace

std::shared_ptr<EssenceTableHeaderView> EssenceTableHeaderView::create(const CGRect& frame) {
    auto header = std::shared_ptr<EssenceTableHeaderView>(new EssenceTableHeaderView(frame));
    header->build();
    return header;
}

EssenceTableHeaderView::EssenceTableHeaderView(const CGRect& frame) : UIView(frame) {}
EssenceTableHeaderView::~EssenceTableHeaderView() = default;

void EssenceTableHeaderView::build() {
    backgroundImageView_ = UIImageView::create();
    backgroundImageView_->setImage(essenceHeaderPlaceholder());
    // Both image layers are rasterized; the labels above them are not.
    LayerRasterization::setShouldRasterize(*backgroundImageView_->layer(), true);
    addSubview(backgroundImageView_);

    graduallyViewbackgroundView_ = UIImageView::create();
    graduallyViewbackgroundView_->setImage(
        PictureOrPlaceholder::named(QStringLiteral("gradually_background_fore_ssence"),
                                    CGSize(UIScreen::mainScreen().bounds().size.width, 60)));
    LayerRasterization::setShouldRasterize(*graduallyViewbackgroundView_->layer(), true);
    addSubview(graduallyViewbackgroundView_);

    titleLabel_ = essenceHeaderWhiteLabel(20);
    addSubview(titleLabel_);
    questionLabel_ = essenceHeaderWhiteLabel(17);
    addSubview(questionLabel_);
}

// The view's size is read here, so its frame must be set before the question arrives. A null
// question gives "Hi," and an empty question text.
void EssenceTableHeaderView::setQuestion(const std::shared_ptr<QuestionModel>& question) {
    question_ = question;
    const CGFloat w = bounds().size.width;
    const CGFloat h = bounds().size.height;

    backgroundImageView_->setFrame(CGRect(0, 0, w, h));
    loadPhoto();

    titleLabel_->setText(QStringLiteral("Hi,%1").arg(question_ ? question_->questionName() : QString()));
    questionLabel_->setText(question_ ? question_->questionContent() : QString());

    questionLabel_->setPreferredMaxLayoutWidth(w - 20);
    const CGSize q = questionLabel_->intrinsicContentSize();
    // Worked example at 375 x 191: the question wraps at 355. A 40 pt tall question sits at y =
    // 191 - 40 - 10 = 141.
    questionLabel_->setFrame(CGRect(10, h - q.height - 10, q.width, q.height));

    titleLabel_->setPreferredMaxLayoutWidth(w - 20);
    const CGSize t = titleLabel_->intrinsicContentSize();
    // The title sits 5 pt above the question. A 24 pt title goes to 141 - 5 - 24 = 112, and
    // nothing stops this from going negative for long texts.
    const CGFloat titleTop = questionLabel_->frame().minY() - 5 - t.height;
    titleLabel_->setFrame(CGRect(10, titleTop, t.width, t.height));

    // The gradient starts 10 pt above the title and runs to the bottom. In the example it spans y
    // 102 to 191, a height of 191 - 112 + 10 = 89.
    graduallyViewbackgroundView_->setFrame(CGRect(0, titleTop - 10, w, h - titleTop + 10));
}

void EssenceTableHeaderView::loadPhoto() {
    // show sets the image through weakGuard on the view's shared pointer instead of through the
    // loader's view argument alone.
    auto show = weakGuard(std::static_pointer_cast<EssenceTableHeaderView>(sharedView()),
                          [this](const UIImage& image) { backgroundImageView_->setImage(image); });
    ImageLoader::shared()->load(backgroundImageView_, question_ ? question_->photoUrl() : QString(),
                                essenceHeaderPlaceholder(),
                                [show](const UIImage& image, const std::optional<Error>&, const QString&) {
                                    // A failed or empty load returns early, so the placeholder or
                                    // the last shown image stays.
                                    if (image.isNull()) return;
                                    // The picture comes back through the background queue and is set
                                    // on main, so a later picture (the composer's) may be replaced.
                                    BackgroundQueue::run([] {}, [show, image] { show(image); });
                                });
}
