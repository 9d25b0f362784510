#pragma once
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class UIView;

// View resources ("nibs"): named factories, built in code, that make a list
// of top-level views. Loading runs the factory, then awakeFromNib on every
// view it made (each top-level view's subtree, depth first). Callers take
// the first or the last view as their resource defines.
class UINib {
public:
    using Factory = std::function<std::vector<std::shared_ptr<UIView>>()>;

    // A later registration under the same name replaces the earlier one.
    static void registerNib(const QString& name, Factory factory);
    static bool contains(const QString& name);
    // Null when no resource has that name.
    static std::shared_ptr<UINib> nibWithNibName(const QString& name);
    // The top-level views of `name`, awake; empty when unknown.
    static std::vector<std::shared_ptr<UIView>> loadNibNamed(const QString& name);

    QString name() const { return name_; }
    std::vector<std::shared_ptr<UIView>> instantiate() const;

private:
    UINib(QString name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}
    QString name_;
    Factory factory_;
};
