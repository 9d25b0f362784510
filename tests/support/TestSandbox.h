#pragma once

#include <QtCore/QString>
#include <memory>

class QTemporaryDir;

// A fresh temporary sandbox for one test: Sandbox::setRoot() points at it
// while the object lives, and the folder is removed afterwards.
class TestSandbox {
public:
    TestSandbox();
    ~TestSandbox();
    TestSandbox(const TestSandbox&) = delete;
    TestSandbox& operator=(const TestSandbox&) = delete;

    QString root() const;
    // A path inside the sandbox root.
    QString path(const QString& relative) const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString previousRoot_;
};
