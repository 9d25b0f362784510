#pragma once
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class PraiseInfoModel;
class UIButton;
class UIImageView;
class UILabel;
class UITableView;
class UIToolbar;

// A role the user has played: its round picture (tappable), its name,
// "扮演 n 次" and "赞n". As first responder it offers a number picker with
// a Done bar instead of the keyboard. Loaded from the view resource of its
// name; reused under the same name.
class MinePraiseCell : public UITableViewCell, public UIPickerViewDelegate, public UIPickerViewDataSource {
public:
    using Handler = std::function<void(MinePraiseCell& cell)>;

    static std::shared_ptr<MinePraiseCell> create();
    static QString nibName();  // "MinePraiseCell"
    static void registerNib();
    static std::shared_ptr<MinePraiseCell> CellWithTableView(UITableView& table);
    ~MinePraiseCell() override;

    static constexpr CGFloat kHeaderSide = 50;
    static constexpr int kPickerRows = 5;

    const std::shared_ptr<PraiseInfoModel>& praiseInfo() const { return praiseInfo_; }
    void setPraiseInfo(const std::shared_ptr<PraiseInfoModel>& info);
    Handler headerTapHandler;
    Handler shareHandler;  // kept for the owner; the row never runs it

    UIImageView* headerImageView() const { return headerImageView_.lock().get(); }
    UILabel* roleNameLabel() const { return roleNameLabel_.lock().get(); }
    UILabel* detailLabel() const { return detailLabel_.lock().get(); }
    UIButton* priaseButton() const { return priaseButton_.lock().get(); }
    UIView* bottomLineView() const { return bottomLineView_.lock().get(); }

    void headerTap();
    // Done on the picker's bar.
    void dodo();

    bool canBecomeFirstResponder() const override { return true; }
    std::shared_ptr<UIView> inputView() const override;
    std::shared_ptr<UIView> inputAccessoryView() const override;

    int numberOfComponents(UIPickerView&) override { return 1; }
    int numberOfRowsInComponent(UIPickerView&, int) override { return kPickerRows; }
    DelegateAnswer<QString> titleForRow(UIPickerView&, int row, int) override;

    void awakeFromNib() override;

protected:
    MinePraiseCell();

private:
    std::shared_ptr<PraiseInfoModel> praiseInfo_;
    std::weak_ptr<UIImageView> headerImageView_;
    std::weak_ptr<UILabel> roleNameLabel_;
    std::weak_ptr<UILabel> detailLabel_;
    std::weak_ptr<UIButton> priaseButton_;
    std::weak_ptr<UIView> bottomLineView_;
    // Made on first ask and kept, so the keyboard area shows one picker
    // however often it asks.
    mutable std::shared_ptr<UIPickerView> picker_;
    mutable std::shared_ptr<UIToolbar> toolbar_;
};
