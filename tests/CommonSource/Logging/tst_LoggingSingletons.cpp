/*
 * Checks that sixteen threads racing on the first use of the logging singletons all get the same
 * factory, logger and file collection. It also checks that the one logger records its default log
 * file exactly once in the temporary-file list. Each thread writes only its own slot of a shared
 * vector, and a shared countdown makes the threads start together. Results are compared only after
 * every thread has been joined.
 */
#include "ILogger.h"
#include "LoggerFactory.h"
#include "ScopedTempPath.h"
#include "TemporaryFileCollection.h"

#include <QFile>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

using namespace OrvexCommon;

// The singletons are made on first use, which may happen on several threads at once.
class tst_LoggingSingletons : public QObject
{
    Q_OBJECT

private slots:
    void firstUseFromSeveralThreadsMakesOneOfEach();
};

void tst_LoggingSingletons::firstUseFromSeveralThreadsMakesOneOfEach()
{
    // The list and the log file checked at the end are expected in this path's private folder, so
    // it is set up before any thread touches a singleton.
    ScopedTempPath temp;
    QVERIFY(temp.isValid());

    const int threadCount = 16;
    struct Seen
    {
        LoggerFactory *factory = nullptr;
        ILogger *logger = nullptr;
        TemporaryFileCollection *collection = nullptr;
    };
    std::vector<Seen> seen(threadCount);
    // Each thread decrements this once and then spins until it reaches zero, so no thread calls
    // Instance() before all sixteen are running.
    std::atomic<int> waiting(threadCount);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back(QThread::create([&seen, &waiting, t]() {
            // Start together, so that the first calls overlap.
            --waiting;
            while (waiting.load() > 0) {
                QThread::yieldCurrentThread();
            }
            // Each thread writes only seen[t], so no lock is needed; the main thread reads the
            // vector only after wait() has joined every thread.
            seen[t].factory = LoggerFactory::Instance();
            seen[t].logger = seen[t].factory->CreateLogger();
            seen[t].collection = TemporaryFileCollection::Instance();
        }));
    }
    for (auto &thread : threads) {
        thread->start();
    }
    for (auto &thread : threads) {
        QVERIFY(thread->wait());
    }
    for (const Seen &s : seen) {
        QVERIFY(s.factory && s.logger && s.collection);
        // Comparing every entry with the first shows all sixteen pointers are equal, one instance
        // of each.
        QCOMPARE(s.factory, seen.front().factory);
        QCOMPARE(s.logger, seen.front().logger);
        QCOMPARE(s.collection, seen.front().collection);
    }
    // One logger was made, so its default file was recorded once.
    QFile list(temp.privateFolder() + QStringLiteral("OrvexTempFiles.txt"));
    QVERIFY(list.open(QIODevice::ReadOnly));
    // A second registration would show as a repeated line, so the exact content, one path and one
    // newline, catches it.
    QCOMPARE(list.readAll(),
             QFile::encodeName(temp.privateFolder() + QStringLiteral("OrvexError.log")) + '\n');
}

QTEST_GUILESS_MAIN(tst_LoggingSingletons)
#include "tst_LoggingSingletons.moc"
