/*
 * Drives the blackboard form the way a tester would and checks the exact order of the signals it
 * emits. It activates the selector's entries, clicks its two buttons and types into its proxy
 * time-out field. SignalRecorder listens to every signal the blackboard's own class declares, so
 * any extra or missing emission fails a comparison. The data table pairs each selector index and
 * text with the expected list of signal names. Each test builds a fresh top-level blackboard, so
 * no state carries over between tests.
 */
#include "MessageCapture.h"
#include "PelkBlackboard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {
// Records the name (and the time-out argument) of every signal the blackboard emits, in order.
class SignalRecorder : public QObject
{
    Q_OBJECT
public:
    explicit SignalRecorder(PelkBlackboard *blackboard)
    {
        const QMetaObject *meta = blackboard->metaObject();
        // The slot is looked up by its normalized signature, so record must stay declared as a
        // slot for indexOfSlot to find it.
        const QMetaMethod record = metaObject()->method(metaObject()->indexOfSlot("record()"));
        // Starting at methodOffset skips the signals inherited from the Qt base classes. Only the
        // blackboard's own signals are recorded, and sigNewProxyTimeout is one of them, so it also
        // lands in names.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal) {
                connect(blackboard, method, this, record);
            }
        }
        // This second connection keeps the signal's argument, which the generic record slot cannot
        // see.
        connect(blackboard, &PelkBlackboard::sigNewProxyTimeout, this,
                [this](uint seconds) { timeouts << seconds; });
    }
    QStringList names;
    QList<uint> timeouts;

public slots:
    void record()
    {
        // senderSignalIndex tells which of the many connected signals fired, so one slot can serve
        // all of them.
        names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name());
    }
};
} // namespace

class tst_PelkBlackboard : public QObject
{
    Q_OBJECT

private slots:
    void selectorEntriesEmitTheirSignals_data();
    void selectorEntriesEmitTheirSignals();
    void unknownEntryEmitsNothing();
    void toggleStartsFromDialogsOn();
    void proxyTimeoutIsSentOnlyWhenEditedByHand();
};

void tst_PelkBlackboard::selectorEntriesEmitTheirSignals_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("emitted");

    // A screen entry emits its own signal and then switches error dialogs off. A dialog entry
    // switches them on first and then emits its signals in the order listed.
    const auto screen = [](const char *signal) { return QStringList{signal, "disableDialogs"}; };
    const auto dialog = [](std::initializer_list<const char *> names) {
        QStringList list{"enableDialogs"};
        for (const char *name : names) {
            list << name;
        }
        return list;
    };
    const struct
    {
        const char *text;
        QStringList emitted;
    } rows[] = {
        {"AdminNeeded", screen("showAdminNeeded")},
        {"AdvancedConfiguration", screen("showAdvancedConfiguration")},
        {"ConnectionConfirmed", screen("showConnectionConfirmed")},
        {"ConnectionConfirmedNoUpdate", screen("showConnectionConfirmedNoUpdate")},
        {"Echo", screen("showEcho")},
        {"EULA", screen("showEula")},
        {"NetworkSetup", screen("showNetworkSetup")},
        {"ManualSetup", screen("showManualSetup")},
        {"SelectLanguage", screen("showSelectLanguage")},
        {"ConnectionProgressDialog", dialog({"disableConnectionToDevice", "showConnectionProgress"})},
        {"ConnectionTimedOutDialog", dialog({"showConnectionTimedOut"})},
        {"DriverInstallationFailedDialog", dialog({"showInstallerDialogs", "showDriverInstallationFailed"})},
        {"DriverInstalledNeedRebootDialog",
         dialog({"showInstallerDialogs", "showDriverInstalledNeedReboot"})},
        {"InstallingDriverDialog", dialog({"showInstallerDialogs", "showInstallingDriver"})},
        {"ManyUSBConnectionsDialog", dialog({"showManyUsbConnections"})},
        {"NoDialog", dialog({"showNoDialog"})},
        {"NoUSBConnectionDialog", dialog({"showNoUsbConnection"})},
        {"PlugInMerrivoDialog", dialog({"showPlugInMerrivo"})},
        {"ProtocolVersionErrorDialog", dialog({"showProtocolVersionError"})},
        {"SystemInformationDialog", dialog({"showSystemInformation"})},
        {"UpdateNotNeededDialog", dialog({"showUpdateNotNeeded"})},
        {"UpdateProgressDialog", dialog({"showUpdateProgress"})},
        {"UpdateSuccessfulDialog", dialog({"showUpdateSuccessful"})},
        {"UpdateUnsuccessfulDialog", dialog({"showUpdateUnsuccessful"})},
        {"MerrivoNoPowerDialog", dialog({"showMerrivoNoPower"})},
        {"MerrivoNeedsRebootDialog", dialog({"showMerrivoNeedsReboot"})},
        {"BadBCOVersionDiscoveredDialog", dialog({"showMerrivoWithBadBCOVersionDiscovered"})},
    };
    // The index column assumes the selector lists its entries in this table's order; the count
    // check in the test guards the table's length.
    int index = 0;
    for (const auto &row : rows) {
        QTest::newRow(row.text) << index++ << QString::fromLatin1(row.text) << row.emitted;
    }
}

// The form's entries are chosen as a tester chooses them; each emits its signals in order, with error
// dialogs switched off after a screen and on before a dialog.
void tst_PelkBlackboard::selectorEntriesEmitTheirSignals()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QStringList, emitted);

    PelkBlackboard blackboard(nullptr);
    auto *selector = blackboard.findChild<QComboBox *>("comboBox");
    QVERIFY(selector);
    // 27 is the number of rows in the data table: nine screens and eighteen dialogs.
    QCOMPARE(selector->count(), 27);
    QCOMPARE(selector->itemText(index), text);
    SignalRecorder recorder(&blackboard);
    // Emitting textActivated directly stands in for a user's pick, so the blackboard has to
    // dispatch on the entry's text.
    emit selector->textActivated(selector->itemText(index));
    QCOMPARE(recorder.names, emitted);
    // The toggle's caption names its next action: after a screen entry has disabled dialogs, the
    // button offers to enable them.
    QCOMPARE(blackboard.findChild<QPushButton *>("pushButton_2")->text(),
             emitted.contains("disableDialogs") ? QString("Enable Dialogs") : QString("Disable Dialogs"));
}

void tst_PelkBlackboard::unknownEntryEmitsNothing()
{
    PelkBlackboard blackboard(nullptr);
    SignalRecorder recorder(&blackboard);
    MessageCapture capture;
    emit blackboard.findChild<QComboBox *>("comboBox")->textActivated("Nonsense");
    QVERIFY(recorder.names.isEmpty());
    // qDebug puts a space between the two streamed items and quotes the QString, which produces
    // the double space and the quotation marks.
    QCOMPARE(capture.messages(QtDebugMsg),
             QStringList{"Unrecognized screen from PelkBlackboard:  \"Nonsense\""});
}

void tst_PelkBlackboard::toggleStartsFromDialogsOn()
{
    PelkBlackboard blackboard(nullptr);
    SignalRecorder recorder(&blackboard);
    auto *toggle = blackboard.findChild<QPushButton *>("pushButton_2");
    // Dialogs start enabled, so the first click disables them and the second enables them again.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(recorder.names, QStringList{"disableDialogs"});
    QCOMPARE(toggle->text(), QString("Enable Dialogs"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(recorder.names, (QStringList{"disableDialogs", "enableDialogs"}));
    QCOMPARE(toggle->text(), QString("Disable Dialogs"));

    // Only the last recorded name is checked for the other button.
    QTest::mouseClick(blackboard.findChild<QPushButton *>("pushButton"), Qt::LeftButton);
    QCOMPARE(recorder.names.last(), QString("showTilsoMessages"));
}

void tst_PelkBlackboard::proxyTimeoutIsSentOnlyWhenEditedByHand()
{
    PelkBlackboard blackboard(nullptr);
    SignalRecorder recorder(&blackboard);
    auto *spinBox = blackboard.findChild<QSpinBox *>("spinBox");
    auto *field = blackboard.findChild<QLineEdit *>("ProxyTimeout");
    // The field starts as a zero followed by a trailing blank.
    QCOMPARE(field->text(), QString("0 "));

    // A digit typed after the initial blank makes no number.
    field->setCursorPosition(field->text().size());
    QTest::keyClicks(field, "5");
    // The typed key still sends a time-out, and because "0 5" holds no number, the value sent is
    // 0.
    QCOMPARE(recorder.timeouts, QList<uint>{0});

    // Setting the spin box and finishing its edit copies the value into the field but sends no
    // time-out.
    spinBox->setValue(30);
    emit spinBox->editingFinished();
    QCOMPARE(field->text(), QString("30"));
    QCOMPARE(recorder.timeouts, QList<uint>{0});

    field->clear();
    // clear() sends nothing either. Each typed key then sends the field's value so far, first 3
    // and then 30.
    QTest::keyClicks(field, "30");
    QCOMPARE(recorder.timeouts, (QList<uint>{0, 3, 30}));
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test.
QTEST_MAIN(tst_PelkBlackboard)
#include "tst_PelkBlackboard.moc"
