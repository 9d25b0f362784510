#pragma once
#include <memory>

// A hook for trying memory warnings by hand; it sends none.
class MemoryWarningTest {
public:
    // Made once, on first use.
    static std::shared_ptr<MemoryWarningTest> shareInstance();
    void simulateMemoryWarning() {}

private:
    MemoryWarningTest() = default;
};
