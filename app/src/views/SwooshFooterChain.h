#ifndef SWOOSHFOOTERCHAIN_H
#define SWOOSHFOOTERCHAIN_H

#include <QList>

class QKeyEvent;
class QObject;
class QPushButton;
class QWidget;

// The setup frame's three footer buttons as every setup screen chains them into its Tab ring. Before the
// screen builder has made the frame there are no footer buttons, and each operation does nothing.
class SwooshFooterChain
{
public:
    // Footer buttons 1, 2 and 3; empty without a frame.
    static QList<QPushButton *> buttons();
    // Footer button 1, 2 or 3; null without a frame.
    static QPushButton *button(int number);
    static bool isFooterButton(const QObject *object);
    // The screen sees the footer buttons' events while it is shown.
    static void attach(QObject *filter);
    static void detach(QObject *filter);
    // Tab and Backtab on a footer button: 1 Tab to 2, Backtab to the screen's primary button (or to the
    // button before it while the primary one is disabled); 2 Tab to 3, Backtab to 1; 3 Tab to the first
    // input, Backtab to 2. A move to a disabled widget leaves the focus where it is. True when consumed.
    static bool handleKeyPress(QObject *object, const QKeyEvent *event, QWidget *firstInput,
                               QPushButton *primary, QPushButton *beforePrimary);
};

#endif // SWOOSHFOOTERCHAIN_H
