#ifndef PROGRAMTESTMAIN_H
#define PROGRAMTESTMAIN_H

#include "TilsoLifeCycle.h"

#include <QtTest>

// The main of a test that runs the whole program or builds all of it: the application object is made as
// the program's own main makes it, its attributes set first (raster widgets alone, so that no OpenGL driver
// is loaded), and then the test runs as QTEST_MAIN runs it.
#define TILSO_PROGRAM_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        TilsoLifeCycle::setApplicationAttributes();                                                          \
        QTEST_MAIN_IMPL(TestObject)                                                                          \
    }

#endif // PROGRAMTESTMAIN_H
