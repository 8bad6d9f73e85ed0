#ifndef SCREENPICTURES_H
#define SCREENPICTURES_H

#include <QString>
#include <QStringList>

class QImage;
class QRect;

// Numbered pictures of the whole screen, saved in TILSO_ROAD_SCREENSHOTS/<name>/ as "NN-<what>.png"; nothing
// is saved when the variable is unset.
class ScreenPictures
{
public:
    explicit ScreenPictures(const QString &name);

    bool enabled() const { return !mFolder.isEmpty(); }
    // Saves the screen as it is now; the file's path, empty when nothing was saved.
    QString take(const QString &what);
    QStringList taken() const { return mTaken; }

    // The share of sample points (every 16th pixel each way) at which an area of a screen picture shows the
    // picture drawn at the area's top left, each colour channel within 2.
    static double shareMatching(const QImage &screen, const QRect &area, const QImage &picture);

private:
    QString mFolder;
    QStringList mTaken;
    int mCount = 0;
};

#endif // SCREENPICTURES_H
