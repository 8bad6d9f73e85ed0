#ifndef CARETBLINKTIMEOUT_H
#define CARETBLINKTIMEOUT_H

#include <QObject>

class QTimer;

// Stops the text caret's blinking after a while without key or pointer input, as desktops do, so that a
// window left alone repaints nothing: the caret then stands still, shown. The next input brings back the
// flash time that was in force and the blinking with it. Watches the input of the whole application.
class CaretBlinkTimeout : public QObject
{
    Q_OBJECT
public:
    static constexpr int TIMEOUT_MS = 10000;

    explicit CaretBlinkTimeout(QObject *parent);
    // Leaves the flash time as it was before the blinking stopped.
    ~CaretBlinkTimeout() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isInput(const QEvent *event);
    void stopBlinking();
    void resumeBlinking();

    QTimer *mTimer;
    int mFlashTime = 0;
    bool mStopped = false;
};

#endif // CARETBLINKTIMEOUT_H
