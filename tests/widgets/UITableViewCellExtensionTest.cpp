// Cell helpers: where cells come from, the moved rectangle, the measured
// height of a constrained row, and the refused dial request.
#include "widgets/UITableViewCellExtension.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/kits/LocalPhone.h"
#include "platform/kits/UIWebView.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "tests/support/TestSandbox.h"
#include "widgets/UIWebViewExtension.h"

#include <gtest/gtest.h>

namespace {

// A cell whose resource is named after it.
class CellExtNibCell : public UITableViewCell {
public:
    // The constructor is protected, so cells are made only through create, as shared pointers.
    static std::shared_ptr<CellExtNibCell> create() {
        return std::shared_ptr<CellExtNibCell>(new CellExtNibCell());
    }

protected:
    // The reuse identifier is "cellID", the same one the helper tries to dequeue before loading a
    // resource.
    CellExtNibCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, QStringLiteral("cellID")) {}
};

TEST(UITableViewCellExtensionTest, DequeuesCellIdElseLoadsTheResourceNamedAfterTheClass) {
    // The resource named after the class yields a cell followed by a label. The helper must pick
    // the cell out of the loaded views.
    UINib::registerNib(QStringLiteral("CellExtNibCell"), [] {
        return std::vector<std::shared_ptr<UIView>>{CellExtNibCell::create(), UILabel::create()};
    });
    auto table = UITableView::create(CGRect(0, 0, 320, 400));
    // No "cellID" is registered on this table yet, so the cell comes from the resource.
    auto loaded = UITableViewCellExtension::cellWithTableView(*table, QStringLiteral("CellExtNibCell"));
    EXPECT_TRUE(std::dynamic_pointer_cast<CellExtNibCell>(loaded));

    // A registered "cellID" wins over the resource.
    auto registered = UITableViewCell::create(UITableViewCellStyle::subtitle, QStringLiteral("cellID"));
    // The factory returns the same instance each time, so pointer equality shows the dequeued cell
    // was used.
    table->registerCell(QStringLiteral("cellID"), [&](const QString&) { return registered; });
    EXPECT_EQ(UITableViewCellExtension::cellWithTableView(*table, QStringLiteral("CellExtNibCell")),
              registered);

    // No cell anywhere: none, and no crash.
    auto bare = UITableView::create(CGRect(0, 0, 320, 400));
    EXPECT_EQ(UITableViewCellExtension::cellWithTableView(*bare, QStringLiteral("NoSuchResource")), nullptr);
    UINib::registerNib(QStringLiteral("CellExtNotACell"),
                       [] { return std::vector<std::shared_ptr<UIView>>{UILabel::create()}; });
    // A resource that loads only non-cell views also gives no cell.
    EXPECT_EQ(UITableViewCellExtension::cellWithTableView(*bare, QStringLiteral("CellExtNotACell")), nullptr);
}

TEST(UITableViewCellExtensionTest, CellMoveShiftsDownAndShortens) {
    // cellMove adds the offset to y and subtracts it from the height: 10 + 4 = 14 and 44 - 4 = 40.
    EXPECT_EQ(UITableViewCellExtension::cellMove(CGRect(5, 10, 100, 44), 4), CGRect(5, 14, 100, 40));
    // A negative offset moves the rectangle up and makes it taller: y becomes -6 and the height 44
    // + 6 = 50.
    EXPECT_EQ(UITableViewCellExtension::cellMove(CGRect(0, 0, 100, 44), -6), CGRect(0, -6, 100, 50));
}

// The insets add 8 + 8 = 16 to the label's height. The 40-character text wraps to more lines in a
// narrower cell.
TEST(UITableViewCellExtensionTest, HeightOfAConstrainedRowFollowsItsWidth) {
    auto cell = UITableViewCell::create();
    auto label = UILabel::create();
    label->setNumberOfLines(0);
    label->setText(QString(40, QChar(u'字')));
    cell->contentView()->addSubview(label);
    label->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(cell->contentView()).offset(8);
        m.left().equalTo(cell->contentView()).offset(10);
        m.right().equalTo(cell->contentView()).offset(-10);
        m.bottom().equalTo(cell->contentView()).offset(-8);
    });
    const CGFloat line = label->font().lineHeight();
    const CGFloat narrow = UITableViewCellExtension::getHeightWithBounds(*cell, CGRect(0, 0, 320, 44));
    const CGFloat wide = UITableViewCellExtension::getHeightWithBounds(*cell, CGRect(0, 0, 640, 44));
    EXPECT_GT(narrow, wide);
    // At least one line plus the insets, with 0.5 allowed for rounding.
    EXPECT_GE(wide, line + 16 - 0.5);
    // Measuring leaves the cell at the width of the last bounds given.
    EXPECT_EQ(cell->bounds().size.width, 640);
    // The label's lines fill the measured height exactly.
    label->setPreferredMaxLayoutWidth(300);
    EXPECT_NEAR(narrow, label->intrinsicContentSize().height + 16, 1);
}

// callNumber returns a hidden web view that never starts loading. Its delegate gets one failure
// for each number, while the numbers go to the phone as given.
TEST(UITableViewCellExtensionTest, CallNumberDialsThroughThePhoneWhileTheWebViewRefusesTel) {
    TestSandbox sandbox;
    VirtualTime time;
    struct Watch : UIWebViewDelegate {
        int failures = 0, starts = 0;
        qint64 code = 0;
        Implemented webViewDidStartLoad(UIWebView&) override {
            ++starts;
            return Implemented::yes;
        }
        Implemented didFailLoadWithError(UIWebView&, const Error& error) override {
            ++failures;
            code = error.code;
            return Implemented::yes;
        }
    };
    auto watch = std::make_shared<Watch>();
    // The second number holds path, query and fragment characters, which must reach the phone
    // unchanged.
    for (const QString& number : {QStringLiteral("10086"), QStringLiteral("123/../x?y#z")}) {
        auto webView = UIWebViewExtension::callNumber(number);
        webView->setDelegate(watch);
        // Lets pending UI work run, so the delegate's calls arrive before the checks.
        UIDriver().settle();
        EXPECT_TRUE(webView->isHidden());
        EXPECT_FALSE(webView->isLoading());
    }
    EXPECT_EQ(watch->starts, 0);
    EXPECT_EQ(watch->failures, 2);
    // Either error code is accepted.
    EXPECT_TRUE(watch->code == -1002 || watch->code == -1000) << watch->code;
    QStringList dialled;
    for (const auto& call : LocalPhone::calls()) dialled << call.number;
    // Both numbers are dialled, in order and unchanged.
    EXPECT_EQ(dialled, QStringList({"10086", "123/../x?y#z"}));
}

}  // namespace
