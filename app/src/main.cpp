// The program: the widget style, the application object, and its life from the single-instance check to
// the tear-down after the goodbye to the speaker.
#include "TilsoBuilder.h"
#include "TilsoLifeCycle.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication application(argc, argv);
    TilsoBuilder builder;
    return TilsoLifeCycle(builder).run();
}
