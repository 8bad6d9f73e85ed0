/*
 * Builds a small wizard-like form and checks the shared ScreenConventions helpers through it. The
 * rules covered are focus styling, the default-button highlight that follows focus and hover, a
 * Tab ring that skips a disabled Connect, Return handling, the caps-lock hint, password visibility
 * and tooltips. TestForm passes every key, focus and hover event of its inputs and buttons through
 * one event filter, which calls the helpers the way a screen does. The test slots drive the form
 * with focus changes, synthetic keys and sent Enter/Leave events. A data-driven test checks the
 * dialog-page key handler on a bare widget.
 */
#include "CapsLockState.h"
#include "FocusRing.h"
#include "ScreenConventions.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "TestWaits.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QX11Info>
#include <QtTest>

namespace {
// Wraps inner in a new QFrame with its own horizontal layout, adds that frame to layout and
// returns it. inner is reparented into the frame, so the frame's focus and enabled styles surround
// it.
QFrame *framed(QWidget *inner, QWidget *parent, QLayout *layout)
{
    auto *frame = new QFrame(parent);
    auto *frameLayout = new QHBoxLayout(frame);
    inner->setParent(frame);
    frameLayout->addWidget(inner);
    layout->addWidget(frame);
    return frame;
}

// A small setup screen built the way every wizard screen is: two inputs in frames, a show-password box,
// a caps-lock hint, Back and Connect in frames, and three footer buttons; one event filter.
class TestForm : public QFrame
{
public:
    // These widgets are created without a parent and are adopted by the form when the constructor
    // adds them to its layout, so deleting the form frees them all.
    QLineEdit *name = new QLineEdit;
    QLineEdit *password = new QLineEdit;
    QCheckBox *showBox = new QCheckBox(QStringLiteral("Show"));
    QLabel *capsHint = new QLabel(QStringLiteral("* Caps lock on"));
    QPushButton *back = new QPushButton(QStringLiteral("Back"));
    QPushButton *connect = new QPushButton(QStringLiteral("Connect"));
    QPushButton *footer[3] = {new QPushButton("1"), new QPushButton("2"), new QPushButton("3")};
    // Set in the constructor; each frame holds exactly one of name, password, back or connect.
    QFrame *nameFrame, *passwordFrame, *backFrame, *connectFrame;
    // The cyclic Tab order that the event filter follows in place of Qt's own focus chain.
    FocusRing ring;

    TestForm()
    {
        auto *layout = new QVBoxLayout(this);
        nameFrame = framed(name, this, layout);
        passwordFrame = framed(password, this, layout);
        layout->addWidget(showBox);
        layout->addWidget(capsHint);
        backFrame = framed(back, this, layout);
        connectFrame = framed(connect, this, layout);
        for (QPushButton *button : footer) {
            layout->addWidget(button);
        }
        // Strong focus lets each of these widgets take focus by Tab or by click. The filter
        // installed here sees all their events, while capsHint and the frames get none.
        for (QWidget *widget : inputsAndButtons()) {
            widget->setFocusPolicy(Qt::StrongFocus);
            widget->installEventFilter(this);
        }
        name->setFixedWidth(200);
        password->setFixedWidth(200);
        // The hint stays hidden until a key event finds caps lock on.
        capsHint->hide();
        // Connect starts out not ready because the name is empty; ringSkipsADisabledConnect relies
        // on it being disabled at this point.
        ScreenConventions::showPrimaryButtonReady(connectFrame, connect, false);
        // setChecked does not emit clicked, so the password is shown explicitly to match the
        // checked box.
        showBox->setChecked(true);
        ScreenConventions::showPassword(password, true);
        QObject::connect(showBox, &QCheckBox::clicked, this, [this](bool checked) {
            ScreenConventions::showPassword(password, checked);
            updateToolTips();
        });
        for (QLineEdit *input : {name, password}) {
            // textEdited fires only for user edits, so readiness and tooltips are recomputed as
            // the user types; readiness depends on the name alone.
            QObject::connect(input, &QLineEdit::textEdited, this, [this] {
                ScreenConventions::showPrimaryButtonReady(connectFrame, connect, ready());
                updateToolTips();
            });
        }
        // The ring is cyclic: putting footer[2] first means Tab from footer[2] returns to name,
        // and Backtab from name reaches footer[2].
        ring.setWidgets({footer[2], name, password, showBox, back, connect, footer[0], footer[1]});
        ring.applyTabOrder();
    }

    QList<QWidget *> inputsAndButtons() const
    {
        return {name, password, showBox, back, connect, footer[0], footer[1], footer[2]};
    }
    // Only the name is required; an empty password still lets Connect proceed.
    bool ready() const { return !name->text().isEmpty(); }
    void updateToolTips()
    {
        const QFontMetrics metrics(name->font());
        ScreenConventions::updateToolTip(name, metrics);
        ScreenConventions::updateToolTip(password, metrics);
    }
    void updateButtonFocus(QPushButton *hovered)
    {
        // The helper decides which of Back and Connect looks like the default, from the hovered
        // button and the focus, with connect passed as the primary button.
        ScreenConventions::updateButtonFocus({back, connect}, hovered, connect);
    }
    // Returns the frame around a framed widget, or nullptr for the check box and the footer
    // buttons, which have no frame.
    QFrame *frameOf(QObject *object) const
    {
        if (object == name) {
            return nameFrame;
        }
        if (object == password) {
            return passwordFrame;
        }
        if (object == back) {
            return backFrame;
        }
        if (object == connect) {
            return connectFrame;
        }
        return nullptr;
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            // The caps state is recorded from this event before the hint is updated, so the hint
            // reflects the key just pressed. The hint is refreshed whether or not the press was
            // consumed.
            CapsLockState::noteKeyEvent(key);
            const bool consumed = handleKeyPress(object, key);
            ScreenConventions::updateCapsLockHint(capsHint);
            return consumed;
        }
        case QEvent::KeyRelease:
            // Releases only refresh the hint, so an override changed between press and release
            // shows up here.
            ScreenConventions::updateCapsLockHint(capsHint);
            return false;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const bool in = event->type() == QEvent::FocusIn;
            if (object == name || object == password) {
                // Inputs show focus through the input-frame sheet, the check box through
                // underlined text, and framed buttons through the button-frame sheet.
                ScreenConventions::showInputFrameFocus(frameOf(object), in);
            } else if (object == showBox) {
                ScreenConventions::showCheckBoxFocus(showBox, in);
            } else if (QFrame *frame = frameOf(object)) {
                ScreenConventions::showButtonFrameFocus(frame, in);
            }
            // After any focus change the default-button highlight is recomputed with no hover, so
            // it follows the newly focused button.
            updateButtonFocus(nullptr);
            return false;
        }
        case QEvent::Enter:
            // Only Back and Connect take part in hover highlighting; footer buttons are ignored.
            if (object == back || object == connect) {
                updateButtonFocus(static_cast<QPushButton *>(object));
            }
            return false;
        case QEvent::Leave:
            if (object == back || object == connect) {
                updateButtonFocus(nullptr);
            }
            return false;
        default:
            return false;
        }
    }

    bool handleKeyPress(QObject *object, QKeyEvent *event)
    {
        if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
            // Tab and Backtab are consumed when the ring moved the focus; the ring skips a
            // disabled Connect, as ringSkipsADisabledConnect shows.
            return ring.moveFocus(object, event->key() == Qt::Key_Backtab);
        }
        if (!ScreenConventions::isReturnOrEnter(event)) {
            return false;
        }
        // The box is toggled through click() so that its clicked handler also updates the echo
        // mode and the tooltips.
        if (object == showBox) {
            showBox->click();
            return true;
        }
        if (auto *button = qobject_cast<QPushButton *>(object)) {
            // animateClick shows the button pressed at once and emits clicked only after
            // ANIMATED_CLICK_MS, which is why the tests check isDown and then wait.
            button->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
            return true;
        }
        // Only the two inputs get this far. Return from either clicks Connect when a name is
        // filled in; otherwise the key goes on to the line edit, which emits returnPressed.
        if (ready()) {
            connect->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
            return true;
        }
        return false;
    }
};
} // namespace

// The keyboard, focus, highlight, caps-lock, password and tooltip rules of the wizard screens.
class tst_ScreenConventions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tabFollowsTheRing();
    void ringSkipsADisabledConnect();
    void focusShowsOnFramesAndBox();
    void hoverHighlightsButDisabledConnectKeepsTheHighlight();
    void returnClicksButtonsAndConnectsFromInputsWhenReady();
    void capsLockHintFollowsTheKeyboard();
    void showPasswordBoxAndTooltips();
    void dialogPageButtonsKeepTheFocusAmongThemselves_data();
    void dialogPageButtonsKeepTheFocusAmongThemselves();

private:
    TestForm *mForm = nullptr;
    void type(QLineEdit *input, const QString &text);
};

void tst_ScreenConventions::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
    // The two focus sheets must differ, or the comparisons below could not tell an input frame
    // from a button frame.
    QVERIFY(StyleSheets::InFocus_Frame_StyleSheet != StyleSheets::InFocus_Button_Frame_StyleSheet);
}

void tst_ScreenConventions::init()
{
    mForm = new TestForm;
    // The form is shown and made active because focus events reach widgets only in the active
    // window; the wait keeps later setFocus calls from racing the activation.
    mForm->show();
    QApplication::setActiveWindow(mForm);
    QVERIFY(QTest::qWaitForWindowActive(mForm, TestWaits::EVENT_MS));
}

void tst_ScreenConventions::cleanup()
{
    delete mForm;
    mForm = nullptr;
    // The caps-lock override is global state; resetting it keeps a forced state from leaking into
    // the next test.
    CapsLockState::setOverride(CapsLockState::Override::Unset);
}

void tst_ScreenConventions::type(QLineEdit *input, const QString &text)
{
    // Focusing first makes typing look like a user entering the field, so the focus styling runs
    // before the textEdited handlers do.
    input->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(input, text);
}

void tst_ScreenConventions::tabFollowsTheRing()
{
    TestForm &form = *mForm;
    type(form.name, QStringLiteral("speaker")); // Connect becomes ready
    const QList<QWidget *> expected = {form.password,  form.showBox,   form.back,      form.connect,
                                       form.footer[0], form.footer[1], form.footer[2], form.name};
    for (QWidget *next : expected) {
        // Each Tab goes to whichever widget holds focus now, so the first wrong step fails the
        // comparison right away.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(form.name, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form.footer[2]);
    // Backtab from footer[0] lands on Connect, which is enabled now that a name is typed; this is
    // the Tab step in reverse.
    QTest::keyClick(form.footer[0], Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form.connect);
}

void tst_ScreenConventions::ringSkipsADisabledConnect()
{
    TestForm &form = *mForm;
    QVERIFY(!form.connect->isEnabled());
    form.back->setFocus(Qt::OtherFocusReason);
    // With Connect disabled, Tab from Back jumps straight to footer[0], and Backtab from there
    // returns to Back.
    QTest::keyClick(form.back, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.footer[0]);
    QTest::keyClick(form.footer[0], Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form.back);
    QCOMPARE(form.connectFrame->styleSheet(), StyleSheets::Disabled_Button_Frame_StyleSheet);
}

void tst_ScreenConventions::focusShowsOnFramesAndBox()
{
    TestForm &form = *mForm;
    form.name->setFocus(Qt::OtherFocusReason);
    QCOMPARE(form.nameFrame->styleSheet(), StyleSheets::InFocus_Frame_StyleSheet);
    form.password->setFocus(Qt::OtherFocusReason);
    QCOMPARE(form.nameFrame->styleSheet(), StyleSheets::NoFocus_Frame_StyleSheet);
    QCOMPARE(form.passwordFrame->styleSheet(), StyleSheets::InFocus_Frame_StyleSheet);
    form.showBox->setFocus(Qt::OtherFocusReason);
    // The check box shows focus by underlining its font rather than through a frame.
    QVERIFY(form.showBox->font().underline());
    form.back->setFocus(Qt::OtherFocusReason);
    QVERIFY(!form.showBox->font().underline());
    QCOMPARE(form.backFrame->styleSheet(), StyleSheets::InFocus_Button_Frame_StyleSheet);
    // A focused button also takes the default look, and the other button loses it.
    QCOMPARE(form.back->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);
    QCOMPARE(form.connect->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);
    form.name->setFocus(Qt::OtherFocusReason);
    QCOMPARE(form.backFrame->styleSheet(), StyleSheets::NoFocus_Button_Frame_StyleSheet);
    QCOMPARE(form.back->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);
}

void tst_ScreenConventions::hoverHighlightsButDisabledConnectKeepsTheHighlight()
{
    TestForm &form = *mForm;
    form.back->setFocus(Qt::OtherFocusReason);
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form.connect, &enter); // disabled: nothing changes
    QCOMPARE(form.back->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);
    QCOMPARE(form.connect->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);

    type(form.name, QStringLiteral("speaker"));
    // Typing a name makes Connect ready, which switches its frame to the enabled sheet.
    QCOMPARE(form.connectFrame->styleSheet(), StyleSheets::Enabled_Button_Frame_StyleSheet);
    QCoreApplication::sendEvent(form.connect, &enter);
    QCOMPARE(form.connect->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);
    QCOMPARE(form.back->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);
    // Focus moves to Back while the pointer is still over Connect, so leaving Connect hands the
    // highlight back to the focused button.
    form.back->setFocus(Qt::OtherFocusReason);
    QCoreApplication::sendEvent(form.connect, &leave); // back to the focused button
    QCOMPARE(form.back->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);
    QCOMPARE(form.connect->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);
}

void tst_ScreenConventions::returnClicksButtonsAndConnectsFromInputsWhenReady()
{
    TestForm &form = *mForm;
    QSignalSpy backClicked(form.back, &QPushButton::clicked);
    QSignalSpy connectClicked(form.connect, &QPushButton::clicked);
    QSignalSpy returnInName(form.name, &QLineEdit::returnPressed);

    QTest::keyClick(form.name, Qt::Key_Return); // not ready: the key goes on to the input
    QCOMPARE(returnInName.count(), 1);
    QVERIFY(!form.connect->isDown());

    // Enter is handled the same way as Return for buttons.
    QTest::keyClick(form.back, Qt::Key_Enter);
    QVERIFY(form.back->isDown());
    QVERIFY(backClicked.wait(TestWaits::EVENT_MS));

    type(form.name, QStringLiteral("speaker"));
    QTest::keyClick(form.password, Qt::Key_Return);
    QCOMPARE(returnInName.count(), 1); // consumed
    QVERIFY(form.connect->isDown());
    QVERIFY(connectClicked.wait(TestWaits::EVENT_MS));
}

void tst_ScreenConventions::capsLockHintFollowsTheKeyboard()
{
    TestForm &form = *mForm;
    form.password->setFocus(Qt::OtherFocusReason);
    // The override fixes what the caps-lock query reports without touching the keyboard.
    CapsLockState::setOverride(CapsLockState::Override::ForceOn);
    QVERIFY(form.capsHint->isHidden()); // until the next key
    QTest::keyPress(form.password, Qt::Key_A);
    QVERIFY(!form.capsHint->isHidden());
    CapsLockState::setOverride(CapsLockState::Override::ForceOff);
    // The release goes through the filter's KeyRelease branch, which reads the override as off
    // now.
    QTest::keyRelease(form.password, Qt::Key_A);
    QVERIFY(form.capsHint->isHidden());

    // Without a keyboard to ask, the caps bit of the last key event tells.
    CapsLockState::setOverride(CapsLockState::Override::Unset);
    // This fallback is checked only off X11. The two events differ only in their native-modifier
    // argument and their text.
    if (!QX11Info::isPlatformX11()) {
        QKeyEvent caps(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, 56, 98, 0x2, QStringLiteral("B"));
        QCoreApplication::sendEvent(form.password, &caps);
        QVERIFY(!form.capsHint->isHidden());
        // Caps Lock switched off, no other modifier held.
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, 56, 98, 0x0, QStringLiteral("b"));
        QCoreApplication::sendEvent(form.password, &plain);
        QVERIFY(form.capsHint->isHidden());
    }
}

void tst_ScreenConventions::showPasswordBoxAndTooltips()
{
    TestForm &form = *mForm;
    QCOMPARE(form.password->echoMode(), QLineEdit::Normal); // box checked at build

    type(form.name, QStringLiteral("speaker"));
    // A name that fits the 200-pixel field gets no tooltip.
    QVERIFY(form.name->toolTip().isEmpty());
    const QString longName = QStringLiteral("A speaker name much too long for the field it is typed in");
    // Typing appends at the cursor, so the field now holds the first word plus the rest and
    // overflows its fixed width; the tooltip then carries the full text.
    type(form.name, longName.mid(7));
    QCOMPARE(form.name->toolTip(), QStringLiteral("speaker") + longName.mid(7));

    form.showBox->setFocus(Qt::OtherFocusReason);
    // Return on the box goes through the filter, which toggles the box with click().
    QTest::keyClick(form.showBox, Qt::Key_Return); // toggles the box
    QVERIFY(!form.showBox->isChecked());
    QCOMPARE(form.password->echoMode(), QLineEdit::Password);
    const QString secret = QStringLiteral("a very long secret passphrase that does not fit");
    type(form.password, secret);
    QVERIFY(form.password->toolTip().isEmpty()); // never shown while hidden

    // Showing the password again recomputes the tooltips at once, so the long secret now appears
    // as one.
    form.showBox->click();
    QCOMPARE(form.password->echoMode(), QLineEdit::Normal);
    QCOMPARE(form.password->toolTip(), secret);
}

void tst_ScreenConventions::dialogPageButtonsKeepTheFocusAmongThemselves_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("handlesTab");
    QTest::addColumn<int>("focusAfterTab"); // index of the focused button, -1: the key went on
    // With one button, both Tab and Backtab keep the focus on it. With two buttons, either key
    // takes the focus from the first button to the second, because the focus wraps.
    QTest::newRow("one button") << 1 << true << 0;
    QTest::newRow("two buttons") << 2 << true << 1;
    // Without Tab handling the key is not consumed, so the focus is not checked.
    QTest::newRow("page without Tab handling") << 2 << false << -1;
}

void tst_ScreenConventions::dialogPageButtonsKeepTheFocusAmongThemselves()
{
    QFETCH(int, buttons);
    QFETCH(bool, handlesTab);
    QFETCH(int, focusAfterTab);
    QWidget page;
    auto *layout = new QHBoxLayout(&page);
    QList<QPushButton *> pageButtons;
    for (int i = 0; i < buttons; ++i) {
        pageButtons << new QPushButton(QStringLiteral("B%1").arg(i), &page);
        layout->addWidget(pageButtons.last());
    }
    page.show();
    QApplication::setActiveWindow(&page);
    QVERIFY(QTest::qWaitForWindowActive(&page, TestWaits::EVENT_MS));
    // focusPrimaryButton both focuses the button and makes it the default, with auto-default on.
    ScreenConventions::focusPrimaryButton(pageButtons.first());
    QVERIFY(pageButtons.first()->hasFocus());
    QVERIFY(pageButtons.first()->isDefault() && pageButtons.first()->autoDefault());

    for (int key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        // The focus is reset to the first button before each key, so Tab and Backtab are both
        // checked from the same start.
        pageButtons.first()->setFocus(Qt::OtherFocusReason);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        const bool consumed =
            ScreenConventions::handleDialogPageKeyPress(pageButtons.first(), &press, pageButtons, handlesTab);
        QCOMPARE(consumed, focusAfterTab >= 0);
        if (consumed) {
            QVERIFY(pageButtons.at(focusAfterTab)->hasFocus());
        }
    }
    QSignalSpy clicked(pageButtons.first(), &QPushButton::clicked);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
    // Enter is consumed whether or not the page handles Tab, and it clicks the first button; the
    // click arrives later, so the test waits for it.
    QVERIFY(
        ScreenConventions::handleDialogPageKeyPress(pageButtons.first(), &enter, pageButtons, handlesTab));
    QVERIFY(clicked.wait(TestWaits::EVENT_MS));
}

QTEST_MAIN(tst_ScreenConventions)
#include "tst_ScreenConventions.moc"
