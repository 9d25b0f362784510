#include <QtCore/QCommandLineParser>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRasterWindow>

namespace {

constexpr int kWidth = 375;
constexpr int kHeight = 667;

void paintFrame(QPainter& p) {
    p.fillRect(QRect(0, 0, kWidth, kHeight), Qt::white);
    p.fillRect(QRect(0, 0, kWidth, 64), QColor(227, 88, 80));
}

class Window : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintFrame(p);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption render(QStringLiteral("render"), QStringLiteral("Render one frame to a PNG and exit."),
                              QStringLiteral("file"));
    parser.addOption(render);
    parser.process(app);

    if (parser.isSet(render)) {
        QImage image(kWidth * 2, kHeight * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        QPainter p(&image);
        paintFrame(p);
        p.end();
        return image.save(parser.value(render)) ? 0 : 1;
    }
    Window window;
    window.resize(kWidth, kHeight);
    window.show();
    return app.exec();
}
