/*
 * Builds the one shared instance, thread-safely, on its first call.
 */
#include "shell/MemoryWarningTest.h"

std::shared_ptr<MemoryWarningTest> MemoryWarningTest::shareInstance() {
    static const std::shared_ptr<MemoryWarningTest> instance(new MemoryWarningTest());
    return instance;
}
