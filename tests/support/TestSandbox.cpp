/*
 * Points the sandbox root at a temporary folder while the object lives, then restores the previous
 * root.
 */
#include "tests/support/TestSandbox.h"

#include "platform/persistence/Sandbox.h"

#include <QtCore/QTemporaryDir>

TestSandbox::TestSandbox() : dir_(std::make_unique<QTemporaryDir>()) {
    // Read before setRoot, so the destructor can put it back.
    previousRoot_ = Sandbox::root();
    Sandbox::setRoot(dir_->path());
}

TestSandbox::~TestSandbox() {
    Sandbox::setRoot(previousRoot_);
}

QString TestSandbox::root() const {
    return dir_->path();
}

QString TestSandbox::path(const QString& relative) const {
    return dir_->path() + QLatin1Char('/') + relative;
}
