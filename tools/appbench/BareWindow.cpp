// A bare Qt widgets window of a given size, drawn with the raster engine alone as the application's are: the
// base the application's memory and idle load are compared with.
//   tilso-bare-window label WIDTH HEIGHT      one label (a font loaded, as any window with text has)
//   tilso-bare-window line-edit WIDTH HEIGHT  one line edit holding the focus, its caret blinking
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QWidget window;
    window.resize(arguments.value(2, QStringLiteral("800")).toInt(),
                  arguments.value(3, QStringLiteral("600")).toInt());
    auto *layout = new QVBoxLayout(&window);
    if (arguments.value(1) == QLatin1String("line-edit")) {
        auto *field = new QLineEdit(&window);
        layout->addWidget(field);
        field->setFocus();
    } else {
        layout->addWidget(new QLabel(QStringLiteral("A bare window"), &window));
    }
    window.show();
    // Without a window manager nothing else makes it the active window, and only there a caret blinks.
    window.activateWindow();
    return QApplication::exec();
}
