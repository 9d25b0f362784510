/*
 * Fills one picture-list cell with an EssenceGenerateView and serves as that composer's data
 * source and delegate. setQuestionGood builds a fresh QuestionModel from the picture record and
 * its custom data, stores the answers and tells the composer to reload. The composer then reads
 * the question, answers, display type and direction back through the callbacks at the end.
 * calculateViewHeightWithQuestionGood changes only the answers and direction before measuring.
 * Capturing and the tap on the original go out through the public blocks.
 */
#include "essence/cells/EssenceListCollectionViewCell.h"

#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/QuestionModel.h"
#include "essence/views/EssenceGenerateView.h"
#include "platform/ui/UIImage.h"

std::shared_ptr<EssenceListCollectionViewCell> EssenceListCollectionViewCell::create(const CGRect& frame) {
    // build() runs only after the shared owner exists, because it hands the composer references
    // taken from sharedView().
    auto cell = std::shared_ptr<EssenceListCollectionViewCell>(new EssenceListCollectionViewCell(frame));
    cell->build();
    return cell;
}

EssenceListCollectionViewCell::EssenceListCollectionViewCell(const CGRect& frame)
    : UICollectionViewCell(frame) {}

EssenceListCollectionViewCell::~EssenceListCollectionViewCell() = default;

void EssenceListCollectionViewCell::build() {
    // The composer keeps the frame it is made with; it grows past the cell.
    essenceGenerateView_ = EssenceGenerateView::create(bounds());
    // Passed as weak references, which give the composer no ownership of the cell it sits in.
    auto me = std::static_pointer_cast<EssenceListCollectionViewCell>(sharedView());
    essenceGenerateView_->setDataSource(std::weak_ptr<EssenceGenerateViewDataSource>(me));
    essenceGenerateView_->setDelegate(std::weak_ptr<EssenceGenerateViewDelegate>(me));
    contentView()->addSubview(essenceGenerateView_);
}

void EssenceListCollectionViewCell::setQuestionGood(const std::shared_ptr<QuestionGoodModel>& questionGood) {
    questionGood_ = questionGood;
    // With no record, the question stays blank and the list is empty; a record without custom data
    // keeps its names and user but gets no photo and no answers.
    const auto& content = questionGood_ ? questionGood_->customData() : nullptr;
    // A new model each time, so no field of the previous picture can leak into this one.
    auto question = std::make_shared<QuestionModel>();
    if (questionGood_) {
        question->setQuestionName(questionGood_->questionName());
        question->setQuestionContent(questionGood_->questionContent());
        question->userName = questionGood_->userName();
    }
    if (content && content->question) question->setPhotoUrl(content->question->photoUrl());
    question_ = question;
    list_ = content ? content->data : QList<std::shared_ptr<MainAnswerModel>>();
    // Reset before the reload, because the composer reads the direction back through
    // essenceGenerateViewDirection while it reloads.
    direction_ = 0;
    essenceGenerateView_->reloadDataAndReturnHeight();
}

double EssenceListCollectionViewCell::calculateViewHeightWithQuestionGood(
    const std::shared_ptr<QuestionGoodModel>& questionGood) {
    // Replaces list_ but not question_ or questionGood_: the measure pairs the last shown question
    // with these answers, and list_ keeps them afterwards.
    direction_ = 0;
    const auto& content = questionGood ? questionGood->customData() : nullptr;
    list_ = content ? content->data : QList<std::shared_ptr<MainAnswerModel>>();
    return essenceGenerateView_->calculateViewHeight();
}

void EssenceListCollectionViewCell::capView() {
    if (!captureSuccessBlock) return;
    const CaptureBlock block = captureSuccessBlock;  // the block may replace itself
    block(essenceGenerateView_->capView());
}

std::shared_ptr<QuestionModel> EssenceListCollectionViewCell::essenceGenerateViewQuestion(
    EssencePictureComposer&) {
    return question_;
}

QList<std::shared_ptr<MainAnswerModel>> EssenceListCollectionViewCell::essenceGenerateViewAnswerList(
    EssencePictureComposer&) {
    return list_;
}

// Always 1 for this cell, whatever the record holds.
quint64 EssenceListCollectionViewCell::essenceGenerateViewDisplayType(EssencePictureComposer&) {
    return 1;
}

DelegateAnswer<quint64> EssenceListCollectionViewCell::essenceGenerateViewDirection(EssencePictureComposer&) {
    // Both setQuestionGood and calculateViewHeightWithQuestionGood reset direction_ to 0 before
    // the composer reads it.
    return direction_;
}

Implemented EssenceListCollectionViewCell::essenceGenerateViewDidSelectedOriginal(EssencePictureComposer&) {
    // The block is copied before it is called, as in capView, and Implemented::yes comes back
    // whether or not a block was set.
    if (originalBlock) {
        const Block block = originalBlock;
        block();
    }
    return Implemented::yes;
}
