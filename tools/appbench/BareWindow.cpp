// A bare Qt widgets window of a given size, the base the application's memory is compared with. Its widgets
// draw with the raster engine alone, as the application's do, unless "default" asks for Qt's defaults (which
// load the OpenGL driver for the first window):
//   tilso-bare-window WIDTH HEIGHT [default]
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    if (argc < 4 || QByteArray(argv[3]) != "default") {
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    }
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QWidget window;
    window.resize(arguments.value(1, QStringLiteral("800")).toInt(),
                  arguments.value(2, QStringLiteral("600")).toInt());
    window.show();
    return QApplication::exec();
}
