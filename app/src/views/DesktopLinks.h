#ifndef DESKTOPLINKS_H
#define DESKTOPLINKS_H

class QUrl;

// Opens the web links of the screens' texts with the desktop's URL opener: the platform layer's when it is
// registered, Qt's own otherwise.
class DesktopLinks
{
public:
    DesktopLinks() = delete;

    static void open(const QUrl &url);
};

#endif // DESKTOPLINKS_H
