#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/ui/UIView.h"

class UIPickerView;

class UIPickerViewDataSource {
public:
    virtual ~UIPickerViewDataSource() = default;
    virtual int numberOfComponents(UIPickerView&) = 0;
    virtual int numberOfRowsInComponent(UIPickerView&, int component) = 0;
};

class UIPickerViewDelegate {
public:
    virtual ~UIPickerViewDelegate() = default;
    virtual DelegateAnswer<QString> titleForRow(UIPickerView&, int /*row*/, int /*component*/) {
        return std::nullopt;
    }
    // A user's choice (not selectRow from code).
    virtual Implemented didSelectRow(UIPickerView&, int /*row*/, int /*component*/) {
        return Implemented::no;
    }
};

// Wheels of rows, drawn flat: the selected row in the middle between the
// selection indicator's lines, two rows shown above and below. A tap on a
// row above or below selects it and tells the delegate.
class UIPickerView : public UIView {
public:
    static std::shared_ptr<UIPickerView> create(const CGRect& frame = CGRect());

    void setDataSource(std::weak_ptr<UIPickerViewDataSource> source);
    void setDelegate(std::weak_ptr<UIPickerViewDelegate> delegate);
    bool showsSelectionIndicator() const { return indicator_; }
    void setShowsSelectionIndicator(bool shows);

    int numberOfComponents() const { return int(rows_.size()); }
    int numberOfRowsInComponent(int component) const;
    int selectedRowInComponent(int component) const;  // -1 when none
    // From code: no delegate call.
    void selectRow(int row, int component, bool animated = false);
    void reloadAllComponents();
    void reloadComponent(int component);

    // The user's choice of a row (a tap, or the driver): selects it and
    // calls didSelectRow. False when out of range.
    bool userSelectRow(int row, int component);

    static constexpr CGFloat rowHeight = 36;
    static constexpr CGFloat defaultHeight = 216;
    CGRect rectForRow(int row, int component) const;

    void drawRect(QPainter& painter) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesBegan(const UITouches&, UIEvent*) override {}
    void touchesMoved(const UITouches&, UIEvent*) override {}
    void touchesCancelled(const UITouches&, UIEvent*) override {}

protected:
    explicit UIPickerView(const CGRect& frame);

private:
    QString title(int row, int component) const;

    std::weak_ptr<UIPickerViewDataSource> dataSource_;
    std::weak_ptr<UIPickerViewDelegate> delegate_;
    std::vector<int> rows_;
    std::vector<int> selected_;
    bool indicator_ = true;
};
