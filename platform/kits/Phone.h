#pragma once

#include <QtCore/QString>

#include <memory>

// The phone kit: places a call to a number, as a tap on a "tel:" link would.
class Phone {
public:
    virtual ~Phone();

    // Places a call to `number` as given; false when none was placed (a
    // number without a digit, or the call could not be made).
    virtual bool dial(const QString& number) = 0;

    // A LocalPhone until something else is installed.
    static std::shared_ptr<Phone> shared();
    static void setShared(std::shared_ptr<Phone> kit);
};
