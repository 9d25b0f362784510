#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <optional>

// The user's own marks on answers, kept on the device: praises ("xili") and
// "boring" marks. Answer records read them on every access, so a mark made on
// one screen shows everywhere at once. The shell installs the device's stores;
// the default holds no marks.
class AnswerMarksStore {
public:
    virtual ~AnswerMarksStore();

    // The own flag of the first praise entry for `answerId`, or nothing when
    // no entry has that id.
    virtual std::optional<bool> xiliEntry(const QString& answerId) const = 0;
    // True when the boring list holds `answerId`.
    virtual bool isBoringed(const QString& answerId) const = 0;

    // True when a praise entry exists for `answerId`, whatever its own flag.
    bool isXilied(const QString& answerId) const { return xiliEntry(answerId).has_value(); }

    // The installed store (never null).
    static std::shared_ptr<const AnswerMarksStore> current();
    // Installs a store; nullptr restores the empty default.
    static void setCurrent(std::shared_ptr<const AnswerMarksStore> store);

    // Marks held in memory (the default, tests, previews).
    class Fixed;
};

class AnswerMarksStore::Fixed final : public AnswerMarksStore {
public:
    struct Xili {
        QString id;
        bool xilied = false;
    };

    Fixed() = default;
    Fixed(QList<Xili> xilis, QStringList borings) : xilis_(std::move(xilis)), borings_(std::move(borings)) {}

    std::optional<bool> xiliEntry(const QString& answerId) const override;
    bool isBoringed(const QString& answerId) const override { return borings_.contains(answerId); }

private:
    QList<Xili> xilis_;
    QStringList borings_;
};
