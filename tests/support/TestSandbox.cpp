#include "tests/support/TestSandbox.h"

#include "platform/persistence/Sandbox.h"

#include <QtCore/QTemporaryDir>

TestSandbox::TestSandbox() : m_dir(std::make_unique<QTemporaryDir>()) {
    m_previousRoot = Sandbox::root();
    Sandbox::setRoot(m_dir->path());
}

TestSandbox::~TestSandbox() { Sandbox::setRoot(m_previousRoot); }

QString TestSandbox::root() const { return m_dir->path(); }

QString TestSandbox::path(const QString& relative) const { return m_dir->path() + QLatin1Char('/') + relative; }
