#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class UIWindow;
class WindowHost;

// The app's start, shared by main and by tests that launch the app in-process:
// stores pointed at a sandbox and a settings file, every folder's types
// registered, the application launched with its delegate, which makes the
// window with the tab shell key and visible.
class AppEntry {
public:
    struct Options {
        QString sandbox;        // empty: the current sandbox root stays
        QString settingsFile;   // empty: the current settings stay
        QStringList arguments;  // the command line's URLs open into the app
    };

    // Every folder's registration, the bars' touch pass-through. Safe to call
    // more than once.
    static void registerAll();

    // What main does before it shows the window: the application runs its
    // delegate class, "AppDelegate", whose launch makes the window with the
    // tab shell. Returns that window.
    static std::shared_ptr<UIWindow> launch(const Options& options);

    // The tab titles, in tab order.
    static QStringList tabTitles();

    // Selects each tab in turn and writes what the window shows to
    // "<dir>/tab-<n>.png" (n from 1), after `settle` has run. The first tab
    // is drawn as shown, a first-open guide included; the guide is then
    // taken away, as a tap would.
    // Returns the paths written, in tab order, or an empty list and `error`.
    static QStringList renderTabs(UIWindow& window, const QString& dir, const std::function<void()>& settle,
                                  QString* error);

    // The app's window on the display, shown: the host of `window` with the
    // application's focus, minimise and close hooks and the routing of the
    // keyboard, the input method and the wheel. Closing it terminates the
    // application.
    static std::unique_ptr<WindowHost> showWindow(const std::shared_ptr<UIWindow>& window);
    // True once every request, picture and web page asked for has been
    // answered and background work is done (its results may still wait on
    // the main queue).
    static bool repliesLanded();
    // True once every request, picture and web page asked for has landed,
    // background results are handed back and no main-thread work is due at
    // once (an animation's next frame, a step posted for the next turn).
    static bool isQuiet();
    // Runs the app until it is quiet, `maxMs` of real time at most; on the
    // virtual clock near work is run at once instead of waited for. Returns
    // whether it fell quiet.
    static bool waitUntilQuiet(int maxMs);
    // The headless run's settle for renderTabs: until quiet, at most `maxMs`
    // for the first tab and a quarter of that for each further one.
    static std::function<void()> firstAndFurtherTabWaits(int maxMs);

    // main: the command line, then a window on the display, one frame or the
    // four tabs to PNG.
    static int run(int argc, char** argv);
};
