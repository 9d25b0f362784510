/*
 * Supplies the cells, heights and taps for the three rows after the answers on the question page.
 * Each call locks the weak page pointer first; if the page is gone, it does nothing, returns an
 * empty row or returns zero height. hasContent decides from the page's loaded question and detail
 * result whether a row shows, and both cell and height check it first. fill writes a recommend
 * row's title and items, both for the visible cell and for the template row that height measures.
 * Taps on the rows lead to openNews or openQuestion, which push a new screen onto the page's
 * navigation controller.
 */
#include "question/cells/QuestionRelatedRows.h"

#include "api/records/AdvertiseModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecommondInfoModel.h"
#include "api/records/UserModel.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/requests/NewsDetailParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "question/AnswerHeightCache.h"
#include "question/QuestionDetailViewController.h"
#include "question/RecommondViewModel.h"
#include "question/cells/AdvertiseCell.h"
#include "question/cells/RecommondViewCell.h"
#include "shell/AppDelegate.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/NewsDetailScreen.h"

namespace {
// News and question rows use separate reuse identifiers and template keys, so each kind is reused
// and measured only against its own kind.
const QString kRelatedNewsCellId = QStringLiteral("RecommondViewCellNewsID");
const QString kRelatedQuestionCellId = QStringLiteral("RecommondViewCellQuestionID");
const QString kRelatedNewsTemplateKey = QStringLiteral("RecommondViewCellNewsKey");
const QString kRelatedQuestionTemplateKey = QStringLiteral("RecommondViewCellQuestionKey");
const QString kRelatedNoDataCellId = QStringLiteral("noDataCell");
}  // namespace

QuestionRelatedRows::QuestionRelatedRows(const std::shared_ptr<QuestionDetailViewController>& page)
    : page_(page) {}

std::optional<QuestionRelatedRows::Row> QuestionRelatedRows::rowAfterAnswers(qint64 offset) {
    // Offset 0 is the first section after the answers; offsets of 3 and above, and negative ones,
    // have no row.
    switch (offset) {
        case 0:
            return Row::news;
        case 1:
            return Row::questions;
        case 2:
            return Row::advert;
        default:
            return std::nullopt;
    }
}

bool QuestionRelatedRows::hasContent(Row row) const {
    auto page = page_.lock();
    if (!page) return false;
    const auto& question = page->question();
    const auto& result = page->questionDetailResult();
    switch (row) {
        case Row::news:
            // The news row also needs a loaded detail result, although its cell reads only the
            // question.
            return question && !question->newsid.isEmpty() && result;
        case Row::questions:
            return result && result->info && !result->info->recommend.isEmpty();
        case Row::advert:
            return result && result->info && result->info->advertise;
    }
    return false;
}

// Callers check hasContent first: the news branch reads the question and the other branch reads
// the result's info, neither with a null test.
void QuestionRelatedRows::fill(Row row, RecommondViewCell& cell) const {
    auto page = page_.lock();
    if (!page) return;
    if (row == Row::news) {
        const auto& question = page->question();
        cell.tipLabel()->setText(QStringLiteral("相关新闻"));
        // A single item: the news id, an empty second field and the news title.
        cell.setRecommend({RecommondViewModel::create(question->newsid, QString(), question->newsTitle)});
        return;
    }
    cell.tipLabel()->setText(QStringLiteral("相关话题"));
    QList<std::shared_ptr<RecommondViewModel>> items;
    QList<std::shared_ptr<Record>> sources;
    for (const auto& q : page->questionDetailResult()->info->recommend) {
        // Null entries are skipped in both lists, so items and sources stay the same length and in
        // the same order.
        if (!q) continue;
        items.append(RecommondViewModel::create(q->questionId(), q->title, q->question));
        sources.append(q);
    }
    cell.recommendSoure = sources;
    cell.setRecommend(items);
}

std::shared_ptr<UITableViewCell> QuestionRelatedRows::cell(UITableView& table, Row row) {
    auto page = page_.lock();
    if (page && row == Row::advert && hasContent(row)) {
        auto cell = AdvertiseCell::cellWithTableView(table);
        cell->setAdvertiseModel(page->questionDetailResult()->info->advertise);
        cell->advertiseTapBlock = weakGuard(page, [p = page.get()](AdvertiseCell& tapped) {
            // The model is read from the tapped row when the tap happens, so a reused row opens
            // the advert it currently shows.
            if (tapped.advertiseModel()) p->openAdvertLink(tapped.advertiseModel()->web_link);
        });
        return cell;
    }
    if (page && row != Row::advert && hasContent(row)) {
        auto cell = RecommondViewCell::cellWithTableView(
            table, row == Row::news ? kRelatedNewsCellId : kRelatedQuestionCellId);
        // The row takes the table's width before it is filled.
        CGRect frame = cell->frame();
        frame.size.width = table.bounds().size.width;
        cell->setFrame(frame);
        fill(row, *cell);
        if (row == Row::news)
            cell->selectedBlock = weakGuard(page, [this](qint64) { openNews(); });
        else
            cell->selectedBlock = weakGuard(page, [this](qint64 index) { openQuestion(index); });
        return cell;
    }
    // The empty-row class is registered once per instance, on the first row that has no content.
    if (!noDataCellRegistered_) {
        table.registerCellClass<UITableViewCell>(kRelatedNoDataCellId);
        noDataCellRegistered_ = true;
    }
    auto cell = table.dequeueReusableCell(kRelatedNoDataCellId);
    // If dequeuing gives nothing, a plain default-style row is made under the same identifier.
    return cell ? cell : UITableViewCell::create(UITableViewCellStyle::defaultStyle, kRelatedNoDataCellId);
}

CGFloat QuestionRelatedRows::height(UITableView& table, Row row, AnswerHeightCache& heights) {
    auto page = page_.lock();
    // Rows without content get zero height, while their empty cell still fills the slot.
    if (!page || !hasContent(row)) return 0;
    const CGFloat width = table.bounds().size.width;
    if (row == Row::advert) return heights.advertHeight(page->questionDetailResult()->info->advertise, width);
    const QString key = row == Row::news ? kRelatedNewsTemplateKey : kRelatedQuestionTemplateKey;
    // The measurement is per template key and table width, with fill run on the template row so it
    // measures the same text the visible row shows.
    const CGFloat content =
        heights.recommendHeight(key, width, [this, row](RecommondViewCell& c) { fill(row, c); });
    // Padding is added below the content: 60 pt of content gives a 70 pt news row or an 80 pt
    // questions row.
    return content + (row == Row::news ? 10 : 20);
}

void QuestionRelatedRows::openNews() {
    auto page = page_.lock();
    if (!page) return;
    // The table is reloaded before any of the checks below, so it is reloaded even when nothing
    // gets pushed.
    page->tableView()->reloadData();
    auto [screen, news] = NamedScreen<NewsDetailScreen>::make();
    auto* nav = page->navigationController();
    const auto& question = page->question();
    // Without the news interface, a navigation controller or the question, the made screen is
    // dropped unshown.
    if (!news || !nav || !question) return;
    news->setParam(NewsDetailParam::paramWithNewsId(question->newsid));
    news->setWebLink(question->webLink);
    nav->pushViewController(screen, true);
}

void QuestionRelatedRows::openQuestion(qint64 index) {
    auto page = page_.lock();
    if (!page) return;
    page->tableView()->reloadData();
    const auto& result = page->questionDetailResult();
    if (!result || !result->info) return;
    const auto& list = result->info->recommend;
    // The index is checked against the raw recommend list; an index out of range or a null entry
    // opens nothing.
    if (index < 0 || index >= list.size() || !list.at(index)) return;
    const auto& entry = list.at(index);
    auto next = QuestionDetailViewController::create();
    next->setQuestion(entry);
    next->setParam(QuestionDetailParam::paramWithUserId(AppDelegate::user()->userid, entry->id, entry->title,
                                                        entry->typeId));
    // Without a navigation controller, the new page is made but never shown.
    if (auto* nav = page->navigationController()) nav->pushViewController(next, true);
}
