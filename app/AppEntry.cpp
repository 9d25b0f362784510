#include "app/AppEntry.h"

#include "api/client/SystemNetWorkTools.h"
#include "ask/AskRegistration.h"
#include "essence/EssenceRegistration.h"
#include "feed/FeedRegistration.h"
#include "honor/HonorRegistration.h"
#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/ImageLoader.h"
#include "platform/kits/UIWebView.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/AnimationDriver.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WindowHost.h"
#include "question/QuestionRegistration.h"
#include "roles/RolesRegistration.h"
#include "search/SearchRegistration.h"
#include "shell/AppDelegate.h"
#include "shell/ShellRegistration.h"
#include "shell/bases/BaseTabBarViewController.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "social/SocialRegistration.h"
#include "space/SpaceRegistration.h"
#include "widgets/UINavigationBarExtension.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtNetwork/QNetworkReply>

#include <algorithm>
#include <cstdio>

namespace {

// The application runs the delegate class named "AppDelegate"; its launch
// makes the window with the tab shell.
std::shared_ptr<UIWindow> launchApplication(const QStringList& arguments) {
    auto& application = UIApplication::sharedApplication();
    auto delegate = TypeRegistry::create<UIApplicationDelegate>(AppDelegate::typeName());
    if (!delegate) {
        std::fprintf(stderr, "zephyrine: no application delegate registered\n");
        return nullptr;
    }
    application.setDelegate(delegate);
    application.launch(arguments);
    if (auto window = delegate->window()) return window;
    return UIWindow::keyWindow();
}

// One short turn of the real event loop.
void runEventLoopBriefly(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

void AppEntry::registerAll() {
    // Screens and views made by name across folders are registered up front.
    registerHonorTypes();
    registerFeedTypes();
    registerQuestionTypes();
    registerAskTypes();
    registerEssenceTypes();
    registerSpaceTypes();
    registerRolesTypes();
    registerSocialTypes();
    registerSearchTypes();
    registerShellTypes();
    // Touches on a bar's empty background reach the screen behind it.
    UINavigationBarExtension::enableBackgroundTouchPassThrough();
}

std::shared_ptr<UIWindow> AppEntry::launch(const Options& options) {
    if (!options.sandbox.isEmpty()) Sandbox::setRoot(options.sandbox);
    if (!options.settingsFile.isEmpty()) Settings::setFile(options.settingsFile);
    registerAll();
    return launchApplication(options.arguments);
}

bool AppEntry::repliesLanded() {
    // The app's requests hang off the application object, the pictures' loads
    // are the image loader's, and web pages load over the web views' own
    // connections.
    const auto replies = QCoreApplication::instance()->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies)
        if (!reply->isFinished()) return false;
    return SystemNetWorkTools::requestsHeld() == 0 && ImageLoader::shared()->pendingLoadCount() == 0 &&
           UIWebView::loadsInFlight() == 0 && BackgroundQueue::isIdle();
}

bool AppEntry::isQuiet() {
    // A spinner's frames never end and do not count; work posted for the
    // next turn does.
    return repliesLanded() && !AnimationDriver::moving() && RunLoop::nextWorkDueIn() > 0;
}

bool AppEntry::waitUntilQuiet(int maxMs) {
    const QDeadlineTimer deadline(std::max(0, maxMs));
    // Quiet twice in a row, with a turn of the loop between: a reply that has
    // just finished has been delivered and whatever it started is seen.
    int quietChecks = 0;
    for (;;) {
        if (Clock::isVirtual()) {
            // Virtual time moves only when driven: what is due runs, and a
            // running animation is moved on by a frame.
            VirtualTime::runUntilIdle();
            if (AnimationDriver::moving()) VirtualTime::advance(1.0 / 60);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        quietChecks = isQuiet() ? quietChecks + 1 : 0;
        if (quietChecks >= 2) return true;
        if (deadline.hasExpired()) return false;
        if (quietChecks == 0 && !Clock::isVirtual())
            runEventLoopBriefly(int(std::min<qint64>(5, std::max<qint64>(1, deadline.remainingTime()))));
    }
}

QStringList AppEntry::tabTitles() {
    QStringList titles;
    for (const auto& tab : BaseTabBarViewController::tabs()) titles << tab.title;
    return titles;
}

QStringList AppEntry::renderTabs(UIWindow& window, const QString& dir, const std::function<void()>& settle,
                                 QString* error) {
    auto fail = [error](const QString& message) {
        if (error) *error = message;
        return QStringList();
    };
    auto shell = std::dynamic_pointer_cast<BaseTabBarViewController>(window.rootViewController());
    if (!shell) return fail(QStringLiteral("the window shows no tab shell"));
    if (!QDir().mkpath(dir)) return fail(QStringLiteral("cannot make the folder %1").arg(dir));
    // The first tab as the user first sees it (a first launch's guide
    // included); the guide goes at the first touch, so the other tabs show
    // themselves.
    auto removeGuides = [&window] {
        const auto subviews = window.subviews();
        for (const auto& view : subviews)
            if (std::dynamic_pointer_cast<FirstOpenGuideView>(view)) view->removeFromSuperview();
    };
    QStringList paths;
    const int count = int(shell->viewControllers().size());
    for (int i = 0; i < count; ++i) {
        if (i > 0) removeGuides();
        shell->setSelectedIndex(i);
        if (settle) settle();
        UIWindow::displayPass();
        const QImage image = window.renderImage(UIScreen::mainScreen().scale());
        const QString path = QDir(dir).filePath(QStringLiteral("tab-%1.png").arg(i + 1));
        if (image.isNull() || !image.save(path)) return fail(QStringLiteral("cannot write %1").arg(path));
        paths << path;
    }
    return paths;
}

std::function<void()> AppEntry::firstAndFurtherTabWaits(int maxMs) {
    auto tab = std::make_shared<int>(0);
    return [tab, maxMs] { waitUntilQuiet((*tab)++ == 0 ? maxMs : maxMs / 4); };
}

int AppEntry::run(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption render(QStringLiteral("render"), QStringLiteral("Render one frame to a PNG and exit."),
                              QStringLiteral("file"));
    QCommandLineOption renderTabsOption(
        QStringLiteral("render-tabs"),
        QStringLiteral("Render each of the four tabs to a PNG in the folder, print their paths and exit."),
        QStringLiteral("folder"));
    QCommandLineOption wait(
        QStringLiteral("render-wait"),
        QStringLiteral("At most this many milliseconds for the launch's replies and pictures "
                       "before the first frame is drawn (default 1500), a quarter of that for "
                       "each further tab; a frame is drawn as soon as they have landed."),
        QStringLiteral("ms"), QStringLiteral("1500"));
    QCommandLineOption sandbox(QStringLiteral("sandbox"), QStringLiteral("Folder that holds the app's data."),
                               QStringLiteral("folder"));
    QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("JSON settings file."),
                                QStringLiteral("file"));
    parser.addOptions({render, renderTabsOption, wait, sandbox, settings});
    parser.addPositionalArgument(QStringLiteral("url"), QStringLiteral("URLs opened into the app at launch."),
                                 QStringLiteral("[url...]"));
    parser.process(app);
    bool waitOk = false;
    const int waitMs = parser.value(wait).toInt(&waitOk);
    if (!waitOk || waitMs < 0) {
        std::fprintf(stderr, "zephyrine: --render-wait needs a number of milliseconds\n");
        return 2;
    }

    auto window = launch({parser.value(sandbox), parser.value(settings), parser.positionalArguments()});
    if (!window) return 1;
    if (parser.isSet(render) || parser.isSet(renderTabsOption)) {
        // The first frame, as a screen shows it before any reply: the
        // launch's requests wait for it.
        UIWindow::displayPass();
        window->renderImage(UIScreen::mainScreen().scale());
    }
    if (parser.isSet(render)) {
        waitUntilQuiet(parser.isSet(wait) ? waitMs : 0);
        UIWindow::displayPass();
        const QImage image = window->renderImage(UIScreen::mainScreen().scale());
        return image.save(parser.value(render)) ? 0 : 1;
    }
    if (parser.isSet(renderTabsOption)) {
        QString error;
        const QStringList paths =
            renderTabs(*window, parser.value(renderTabsOption), firstAndFurtherTabWaits(waitMs), &error);
        if (paths.isEmpty()) {
            std::fprintf(stderr, "zephyrine: %s\n", qPrintable(error));
            return 1;
        }
        for (const QString& path : paths) std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
        std::fflush(stdout);
        return 0;
    }
    auto host = showWindow(window);
    const int status = app.exec();
    // Closed: the application has terminated; background work (stores being
    // written) ends before the process does.
    host.reset();
    BackgroundQueue::waitUntilIdle();
    return status;
}

std::unique_ptr<WindowHost> AppEntry::showWindow(const std::shared_ptr<UIWindow>& window) {
    auto host = std::make_unique<WindowHost>(window);
    UIApplication::sharedApplication().attachHost(*host);
    UIKeyboard::install(*host);
    UIScrollView::installWheelRouting(*host);
    host->show();
    host->requestActivate();
    return host;
}
