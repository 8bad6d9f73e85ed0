#ifndef SCREENBUILDER_H
#define SCREENBUILDER_H

class SwooshWidget;

// Builds the visible application and keeps what it built in file-level pointers; every getter returns null
// before the build.
class ScreenBuilder
{
public:
    ScreenBuilder() = delete;

    // The framed setup area; the setup screens reach its footer buttons through it.
    static SwooshWidget *getSwooshWidget();

    // Lets tests stand a frame of their own in for the built one (null clears it).
    static void setSwooshWidgetForTesting(SwooshWidget *swooshWidget);
};

#endif // SCREENBUILDER_H
