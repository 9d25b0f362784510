#include "honor/HonorRegistration.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WindowHost.h"

#include <QtCore/QCommandLineParser>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

namespace {

// The screens are not built yet: the window shows the status strip in the
// accent colour and the app's name.
std::shared_ptr<UIWindow> makeWindow() {
    auto window = UIWindow::create();
    window->setBackgroundColor(UIColor::whiteColor());
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto strip = UIView::create(CGRect(0, 0, width, 64));
    strip->setBackgroundColor(UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0));
    window->addSubview(strip);
    auto title = UILabel::create(CGRect(0, 20, width, 44));
    title->setText(QStringLiteral("Zephyrine"));
    title->setTextColor(UIColor::whiteColor());
    title->setFont(UIFont::boldSystemFontOfSize(17));
    title->setTextAlignment(NSTextAlignment::center);
    strip->addSubview(title);
    window->makeKeyAndVisible();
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
