// The program: the application object and its life, from the widget style and the single-instance check to
// the tear-down after the goodbye to the speaker.
#include "TilsoBuilder.h"
#include "TilsoLifeCycle.h"

#include <QApplication>

int main(int argc, char **argv)
{
    TilsoLifeCycle::setApplicationAttributes();
    QApplication application(argc, argv);
    TilsoBuilder builder;
    return TilsoLifeCycle(builder).run();
}
