#ifndef SCREENSHOTSTAGE_H
#define SCREENSHOTSTAGE_H

#include <QList>
#include <QString>
#include <QTextStream>

#include <functional>

class MainWindow;
class ModalDialog;
class QParallelAnimationGroup;
class QStackedLayout;
class QStackedWidget;
class QTranslator;
class QWidget;
class ShadingWidget;
class SwooshWidget;

// The main window laid out as the application lays it out (setup frame with its body stack, both shades,
// the dialog window with its page stack and fades), for rendering screens and dialog pages to pictures.
class ScreenshotStage
{
public:
    ScreenshotStage(const QString &folder, QTextStream &log);
    ~ScreenshotStage();

    // Installs the built-in catalogue of a locale ("en_US", "de_DE", ...) with the main style sheet in the
    // font the application chooses for that language; later pictures go to a folder named after it.
    bool setLanguage(const QString &locale);
    QString language() const { return mLanguage; }

    MainWindow *mainWindow() const { return mMainWindow; }
    SwooshWidget *swoosh() const { return mSwoosh; }
    ModalDialog *dialog() const { return mDialog; }

    // Puts a setup screen into the frame's body (the stage owns it) and makes it the shown one.
    void showScreen(QWidget *screen);
    // Puts a whole-window screen (language, licence, administrator) on top of the main stack.
    void showWholeWindowScreen(QWidget *screen);
    // Shows the setup frame again after a whole-window screen.
    void showSetupArea();
    // Puts a dialog page into the dialog's stack and opens the dialog over the shaded setup area, the fade
    // run to its end.
    void openDialogPage(QWidget *page);
    void closeDialog();

    // Builds pages as the application does, before any catalogue is installed, so that they keep their
    // text ids; the stage's catalogue is then installed again and the pages follow it.
    void buildWithoutCatalogue(const std::function<void()> &build);

    // Lets timers, movies and layouts run for a moment.
    static void settle(int ms = 150);
    // Saves the window as seen, with the dialog and the given pop-ups painted where they stand.
    bool save(const QString &name, const QList<QWidget *> &popups = {});

private:
    QString mFolder;
    QTextStream &mLog;
    QString mLanguage;
    QTranslator *mCatalogue = nullptr;
    MainWindow *mMainWindow = nullptr;
    QStackedLayout *mMainStack = nullptr;
    QWidget *mSwooshArea = nullptr;
    QStackedLayout *mBody = nullptr;
    SwooshWidget *mSwoosh = nullptr;
    ShadingWidget *mShade = nullptr;
    ModalDialog *mDialog = nullptr;
    QStackedWidget *mPages = nullptr;
    QParallelAnimationGroup *mOpen = nullptr;
    QParallelAnimationGroup *mClose = nullptr;
};

// One set of pictures. Scenes register themselves from their own source files and run once per language.
struct ScreenshotScene
{
    using Run = std::function<bool(ScreenshotStage &)>;
    ScreenshotScene(int order, const char *name, Run run);
    static const QList<const ScreenshotScene *> &all();

    int order;
    const char *name;
    Run run;
};

#endif // SCREENSHOTSTAGE_H
