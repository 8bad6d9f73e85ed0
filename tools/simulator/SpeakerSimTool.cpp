// Runs a program with one simulated speaker plugged into a mocked USB bus (with --setup it plays its side of
// the whole setup):
//   tilso-speaker-sim [options] -- program [arguments...]
// The program sees a USB serial device with the speaker's ids; the speaker's side of the port is played
// by the simulator. Requires umockdev's preload library (set up for the program by this tool).
#include "MockedSpeakerBed.h"
#include "ProgramSession.h"
#include "SimulatedSpeakerSetup.h"
#include "SpeakerSimulator.h"
#include "TerminationSignals.h"
#include "TilsoSettings.h"
#include "TrafficLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace {
const QString LATIN1_NETWORK = QStringLiteral("Café Latin-1");
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tilso-speaker-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Runs a program with a simulated speaker on a mocked USB bus."));
    parser.addHelpOption();
    const QCommandLineOption console(QStringLiteral("console"), QStringLiteral("Start in console mode."));
    const QCommandLineOption broken(QStringLiteral("broken-image"),
                                    QStringLiteral("Console mode with the broken firmware image."));
    const QCommandLineOption power(QStringLiteral("power-error"),
                                   QStringLiteral("Answer with ERR:<n> (1 or 2)."), QStringLiteral("n"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Never answer."));
    const QCommandLineOption name(QStringLiteral("product"), QStringLiteral("USB product name."),
                                  QStringLiteral("name"), QStringLiteral("Ilvo Speaker"));
    const QCommandLineOption unplug(QStringLiteral("unplug-after"),
                                    QStringLiteral("Unplug the speaker after <ms> milliseconds."),
                                    QStringLiteral("ms"));
    const QCommandLineOption replug(
        QStringLiteral("replug-after"),
        QStringLiteral("Unplug the speaker after <ms> milliseconds and plug it in again at once, under the "
                       "same name and unannounced (as when hot-plug events are lost)."),
        QStringLiteral("ms"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Print what the speaker receives."));
    const QCommandLineOption setup(
        QStringLiteral("setup"),
        QStringLiteral("Play the speaker's side of the whole setup: its name \"%1\" and serial number, three "
                       "networks (\"%2\" joins with the password \"%3\"), and a software update.")
            .arg(SimulatedSpeakerSetup::SPEAKER_NAME, SimulatedSpeakerSetup::HOME_NETWORK,
                 SimulatedSpeakerSetup::HOME_PASSPHRASE));
    const QCommandLineOption networks(
        QStringLiteral("networks"),
        QStringLiteral("With --setup: the speaker sees <n> open networks with 32-character names instead of "
                       "the three (300, about 22 KB, are more than the link's 20 000-byte input takes)."),
        QStringLiteral("n"));
    const QCommandLineOption latin1Network(
        QStringLiteral("latin1-network"),
        QStringLiteral("With --setup: one more open network, \"%1\", whose name the speaker reports in "
                       "Latin-1 (the byte E9 for \"é\") and joins only when sent those bytes.")
            .arg(LATIN1_NETWORK));
    parser.addOptions(
        {console, broken, power, silent, name, unplug, replug, verbose, setup, networks, latin1Network});
    parser.addPositionalArgument(QStringLiteral("program"), QStringLiteral("The program and its arguments."));
    parser.process(app);

    const QStringList command = parser.positionalArguments();
    if (command.isEmpty()) {
        parser.showHelp(1);
    }

    MockedSpeakerBed bed;
    if (!bed.isValid()) {
        QTextStream(stderr) << "Could not create the mocked USB bus.\n";
        return 1;
    }
    // Not announced: nothing listens yet; the program finds the device in its first scan.
    const QString node = bed.addSerialDevice(TilsoSettings::MERRIVO_VID, TilsoSettings::MERRIVO_PID,
                                             parser.value(name), false);
    if (node.isEmpty()) {
        return 1;
    }
    SpeakerSimulator speaker(bed.masterFd(node));
    if (parser.isSet(console) || parser.isSet(broken)) {
        speaker.setMode(SpeakerSimulator::ConsoleMode);
    }
    if (parser.isSet(broken)) {
        speaker.setVersionReplies({"BCO image I2013031318219423"});
    }
    if (parser.isSet(power)) {
        speaker.setMode(SpeakerSimulator::PowerErrorMode);
        speaker.setPowerError("ERR:" + parser.value(power).toLatin1());
    }
    if (parser.isSet(silent)) {
        speaker.setMode(SpeakerSimulator::SilentMode);
    }
    std::unique_ptr<SimulatedSpeakerSetup> speakerSetup;
    if (parser.isSet(setup)) {
        speakerSetup = std::make_unique<SimulatedSpeakerSetup>(speaker);
        if (parser.isSet(networks)) {
            QList<SimulatedSpeakerSetup::Network> list;
            for (int i = 0; i < parser.value(networks).toInt(); ++i) {
                list.append({QStringLiteral("Network %1").arg(i, 24, 10, QLatin1Char('0')), 50,
                             QStringLiteral("6"), QStringLiteral("none"), QString()});
            }
            speakerSetup->setNetworks(list);
        }
        if (parser.isSet(latin1Network)) {
            speakerSetup->setNetworks(
                speakerSetup->networks() << SimulatedSpeakerSetup::Network{
                    LATIN1_NETWORK, 60, QStringLiteral("3"), QStringLiteral("none"), QString(), true});
        }
    }
    if (parser.isSet(verbose)) {
        // As the traffic log shows a line: each byte outside 32 to 126 as a backslash and two hexadecimal
        // digits, so that a name's bytes can be read off.
        QObject::connect(&speaker, &SpeakerSimulator::messageReceived, [](const QByteArray &message) {
            QTextStream(stderr) << "speaker received: " << TrafficLine(TrafficLine::Received, message).text()
                                << '\n';
        });
    }

    // With a session bus of its own nothing in the program autolaunches one (which can hang under the
    // preload); SIGTERM, SIGINT and SIGHUP end the program and all it started.
    ProgramSession program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString preload = environment.value(QStringLiteral("LD_PRELOAD"));
    environment.insert(QStringLiteral("LD_PRELOAD"),
                       preload.isEmpty() ? QStringLiteral("libumockdev-preload.so.0")
                                         : QStringLiteral("libumockdev-preload.so.0:") + preload);
    environment.insert(QStringLiteral("UMOCKDEV_DIR"), bed.rootDir());
    // A runtime folder of its own (mode 0700): the program's lock, socket and temporary files stay apart
    // from every other run on this machine.
    const QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setInputChannelMode(QProcess::ForwardedInputChannel);
    QObject::connect(&program, &ProgramSession::ended, &app, &QCoreApplication::exit);
    TerminationSignals termination({SIGTERM, SIGINT, SIGHUP});
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &program,
                     &ProgramSession::stop);
    QObject::connect(&program, &QProcess::errorOccurred, &app,
                     [&app, &program](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             QTextStream(stderr) << "Could not start " << program.program() << '\n';
                             app.exit(127);
                         }
                     });
    if (parser.isSet(unplug)) {
        QTimer::singleShot(parser.value(unplug).toInt(), &app,
                           [&bed, node]() { bed.removeSerialDevice(node); });
    }
    if (parser.isSet(replug)) {
        QTimer::singleShot(parser.value(replug).toInt(), &app,
                           [&bed, node]() { bed.replugSerialDevice(node, false); });
    }
    program.startProgram(command.first(), command.mid(1));
    return app.exec();
}
