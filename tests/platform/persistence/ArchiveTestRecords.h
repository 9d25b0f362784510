/*
 * Test records that write themselves to an ArchiveWriter and read themselves back from an
 * ArchiveReader key by key, each decode reading back, under the same keys, the fields its encode
 * wrote. ArcCategory holds ArcRoleType entries, which hold ArcProperty entries, giving three
 * levels of nested object lists. ArcEverything puts one field of each plain kind and a nested
 * ArcQuestion in a single record. ArcDynamic extends ArcQuestion by running the base encode or
 * decode first and then handling its own two keys. ArcQuestion archives only its raw role string
 * and rebuilds roles from it when decoding.
 */
#pragma once

#include "platform/persistence/ArchiveReader.h"
#include "platform/persistence/ArchiveWriter.h"

// Small records shaped like the app's own, shared by the archive and cache tests.

// Leaf of the three-level nesting; "selected" is archived as a bool.
struct ArcProperty : Archivable {
    QString id;
    QString category;
    bool selected = false;
    void encode(ArchiveWriter& a) const override {
        a.encode("id", id);
        a.encode("category", category);
        a.encode("selected", selected);
    }
    void decode(const ArchiveReader& a) override {
        id = a.decodeString("id");
        category = a.decodeString("category");
        selected = a.decodeBool("selected");
    }
};

struct ArcRoleType : Archivable {
    QString id;
    QString name;
    QList<std::shared_ptr<ArcProperty>> propertyList;
    void encode(ArchiveWriter& a) const override {
        a.encode("id", id);
        a.encode("name", name);
        a.encode("propertyList", propertyList);
    }
    void decode(const ArchiveReader& a) override {
        id = a.decodeString("id");
        name = a.decodeString("name");
        propertyList = a.decodeObjects<ArcProperty>("propertyList");
    }
};

struct ArcCategory : Archivable {
    QString title;
    QList<std::shared_ptr<ArcRoleType>> contentList;
    void encode(ArchiveWriter& a) const override {
        a.encode("title", title);
        a.encode("contentList", contentList);
    }
    void decode(const ArchiveReader& a) override {
        title = a.decodeString("title");
        contentList = a.decodeObjects<ArcRoleType>("contentList");
    }
};

// A question: its role names are parsed into `roles` by the setter, whoever
// calls it.
struct ArcQuestion : Archivable {
    QString id;
    QString question;
    double photo_width = 0;
    double photo_height = 0;
    qint64 pass = 0;
    quint64 flag = 0;
    bool isReplay = false;
    ArchiveValue number;  // a boxed number that may be absent
    QStringList roles;

    QString rolenames() const { return rolenames_; }
    // Splits on commas, dropping empty items, keeps the text after the first colon and cuts that
    // at the first hash: "a:x#1,,b:y,c:z" gives roles x, y, z. An item with no colon adds an empty
    // role.
    void setRolenames(const QString& names) {
        rolenames_ = names;
        roles.clear();
        for (const QString& item : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Stops after four roles; rolenames_ still keeps the whole string, so later items are
            // dropped only from roles.
            if (roles.size() == 4) break;
            roles.append(item.section(QLatin1Char(':'), 1).section(QLatin1Char('#'), 0, 0));
        }
    }

    void encode(ArchiveWriter& a) const override {
        a.encode("id", id);
        a.encode("question", question);
        a.encodeFloat("photo_width", photo_width);
        a.encodeFloat("photo_height", photo_height);
        a.encode("pass", pass);
        a.encode("flag", flag);
        a.encode("isReplay", isReplay);
        a.encode("number", number);
        // Only the raw string is written; roles is not archived and is rebuilt from this key on
        // decode.
        a.encode("rolenames", rolenames_);
    }
    void decode(const ArchiveReader& a) override {
        id = a.decodeString("id");
        question = a.decodeString("question");
        photo_width = a.decodeFloat("photo_width");
        photo_height = a.decodeFloat("photo_height");
        pass = a.decodeInt64("pass");
        flag = a.decodeUInt64("flag");
        isReplay = a.decodeBool("isReplay");
        number = a.value("number");
        // Goes through the setter so roles matches the decoded string; assigning rolenames_
        // directly would leave roles as they were before.
        setRolenames(a.decodeString("rolenames"));
    }

private:
    // Private so the string changes only through setRolenames, which keeps roles in step with it.
    QString rolenames_;
};

struct ArcDynamic : ArcQuestion {
    qint64 attentionDynamicType = 0;
    QString focus;
    void encode(ArchiveWriter& a) const override {
        // Base keys go first; since decode must read the same keys, both overrides call the base
        // before handling their own fields.
        ArcQuestion::encode(a);
        a.encode("attentionDynamicType", attentionDynamicType);
        a.encode("focus", focus);
    }
    void decode(const ArchiveReader& a) override {
        ArcQuestion::decode(a);
        attentionDynamicType = a.decodeInt64("attentionDynamicType");
        focus = a.decodeString("focus");
    }
};

// Every plain kind under one record.
struct ArcEverything : Archivable {
    QString text;
    qint64 big = 0;
    bool on = false;
    double precise = 0;
    float single = 0;
    QDateTime when;
    QByteArray blob;
    QStringList names;
    QMap<QString, QString> labels;
    QList<ArchiveValue> mixed;
    QMap<QString, ArchiveValue> bag;
    std::shared_ptr<ArcQuestion> question;
    void encode(ArchiveWriter& a) const override {
        a.encode("text", text);
        a.encode("big", big);
        a.encode("on", on);
        a.encode("precise", precise);
        a.encode("single", single);
        a.encode("when", when);
        a.encode("blob", blob);
        a.encode("names", names);
        a.encode("labels", labels);
        a.encode("mixed", mixed);
        a.encode("bag", bag);
        a.encode("question", question);
        // Writes a key with no member behind it; decode reads nothing back for it.
        a.encodeNothing("nothing");
    }
    void decode(const ArchiveReader& a) override {
        text = a.decodeString("text");
        big = a.decodeInt64("big");
        on = a.decodeBool("on");
        precise = a.decodeDouble("precise");
        single = a.decodeFloat("single");
        when = a.decodeDate("when");
        blob = a.decodeBytes("blob");
        names = a.decodeStringList("names");
        labels = a.decodeStringMap("labels");
        mixed = a.decodeArray("mixed");
        bag = a.decodeMap("bag");
        question = a.decodeObject<ArcQuestion>("question");
    }
};

// Registered at first use so every test binary that includes this sees them.
void registerArchiveTestRecords();
