#pragma once
#include "shell/bases/BaseTableViewController.h"

#include <QtCore/QList>

#include <memory>

class TopLineCell;
class TopLineModel;

// Headline rows with picture strips, filled with 300 sample records; a tap
// opens the news page. Each record is measured once by one measuring row.
class TopLineViewController : public BaseTableViewController {
public:
    static std::shared_ptr<TopLineViewController> create();
    ~TopLineViewController() override;

    static QString measuringCellKey() { return QStringLiteral("TopLineCellKey"); }
    static constexpr int kSampleCount = 300;
    // The sentence each sample headline repeats after its number.
    static QString sampleSentence() {
        return QStringLiteral("Do any additional setup after loading the view.");
    }

    QList<std::shared_ptr<TopLineModel>>& topQuestions() { return topQuestions_; }
    // The measuring row, made on first need.
    std::shared_ptr<TopLineCell> measuringCell();

    void viewDidLoad() override;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    TopLineViewController();

private:
    std::shared_ptr<TopLineModel> recordAt(const IndexPath& indexPath) const;

    QList<std::shared_ptr<TopLineModel>> topQuestions_;
};
