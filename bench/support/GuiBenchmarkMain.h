#pragma once

#include <benchmark/benchmark.h>
#include <QtGui/QGuiApplication>

// The main of a benchmark that needs an application object (views, fonts,
// images): headless unless QT_QPA_PLATFORM says otherwise. `prepare` runs
// once the application exists, before any benchmark.
inline int runGuiBenchmarks(int argc, char** argv, void (*prepare)() = nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (prepare) prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
