/*
 * Declares a grouped table screen that can only be built through create(), because its constructor
 * is protected. It holds one attention-info reply, which callers read through
 * mineAttentionInfoResult(). It answers the table's questions about sections, rows, header and
 * footer heights, cells and row selection. Three fixed tags, 10001 to 10003, sit beside the title
 * and cell-identifier texts.
 */
#pragma once
#include "shell/bases/BaseTableViewController.h"

class MineAttentionInfoResult;

// "我的参与" as a menu: replies to me (with the count of new ones), my
// questions and my replies (with their counts), each row opening its list.
class MineAttendViewController_Back : public BaseTableViewController {
public:
    static std::shared_ptr<MineAttendViewController_Back> create();
    ~MineAttendViewController_Back() override;

    static QString titleText();       // "我的参与"
    static QString cellIdentifier();  // "CellID"
    static constexpr int kTitleTag = 10001;
    static constexpr int kArrowTag = 10002;
    static constexpr int kCountTag = 10003;

    // Returns the held shared pointer, so the caller shares the same reply object with the screen
    // instead of getting a copy of it.
    std::shared_ptr<MineAttentionInfoResult> mineAttentionInfoResult() const {
        return mineAttentionInfoResult_;
    }

    void viewDidLoad() override;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    MineAttendViewController_Back();
    // The grouped style keeps each section apart, and the header and footer height overrides above
    // size the gaps between sections.
    UITableViewStyle tableViewStyle() const override { return UITableViewStyle::grouped; }

private:
    std::shared_ptr<MineAttentionInfoResult> mineAttentionInfoResult_;
};
