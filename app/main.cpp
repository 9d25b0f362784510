#include "ask/AskRegistration.h"
#include "essence/EssenceRegistration.h"
#include "feed/FeedRegistration.h"
#include "honor/HonorRegistration.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WindowHost.h"
#include "roles/RolesRegistration.h"
#include "shell/BaseTabBarViewController.h"
#include "shell/ShellRegistration.h"
#include "social/SocialRegistration.h"
#include "space/SpaceRegistration.h"
#include "widgets/UINavigationBarExtension.h"

#include <QtCore/QCommandLineParser>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

namespace {

// The window shows the tab shell.
std::shared_ptr<UIWindow> makeWindow() {
    auto window = UIWindow::create();
    window->setBackgroundColor(UIColor::whiteColor());
    // Key first: the home tab's first load lays its guide over the key window.
    window->makeKeyAndVisible();
    window->setRootViewController(BaseTabBarViewController::create());
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption render(QStringLiteral("render"), QStringLiteral("Render one frame to a PNG and exit."),
                              QStringLiteral("file"));
    QCommandLineOption sandbox(QStringLiteral("sandbox"), QStringLiteral("Folder that holds the app's data."),
                               QStringLiteral("folder"));
    QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("JSON settings file."),
                                QStringLiteral("file"));
    parser.addOptions({render, sandbox, settings});
    parser.process(app);
    if (parser.isSet(sandbox)) Sandbox::setRoot(parser.value(sandbox));
    if (parser.isSet(settings)) Settings::setFile(parser.value(settings));
    // Screens and views made by name across folders are registered up front.
    registerHonorTypes();
    registerFeedTypes();
    registerEssenceTypes();
    registerSpaceTypes();
    registerRolesTypes();
    registerSocialTypes();
    registerShellTypes();
    registerAskTypes();
    // Touches on a bar's empty background reach the screen behind it.
    UINavigationBarExtension::enableBackgroundTouchPassThrough();

    auto window = makeWindow();
    if (parser.isSet(render)) {
        UIWindow::displayPass();
        const QImage image = window->renderImage(UIScreen::mainScreen().scale());
        return image.save(parser.value(render)) ? 0 : 1;
    }
    WindowHost host(window);
    host.show();
    return app.exec();
}
