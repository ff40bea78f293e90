// The batch's workers pass through the gate to make new files while a group closes it to take its
// names. Work inside while names are taken, or names kept waiting by a steady stream of work (as
// a reader-first lock would), would show here: the latter as a test that never ends.

#include "textfile/NamesGate.h"

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using kolvarin::textfile::NamesGate;

class TestNamesGate : public QObject {
    Q_OBJECT

private slots:
    void namesAndWorkNeverOverlapAndNeitherWaitsForever() {
        NamesGate gate;
        std::atomic<int> inside{0};
        std::atomic<bool> overlapped{false};
        std::atomic<bool> stop{false};
        std::atomic<long> passes{0};
        std::vector<std::thread> workers;
        for (int i = 0; i < 3; ++i) {
            workers.emplace_back([&] {
                while (!stop) {
                    const NamesGate::Pass pass(gate);
                    ++inside;
                    std::this_thread::yield();
                    --inside;
                    ++passes;
                }
            });
        }
        for (int round = 0; round < 500; ++round) {
            {
                const NamesGate::Closed closed(&gate);
                for (int look = 0; look < 3; ++look) {
                    overlapped = overlapped || inside != 0;
                    std::this_thread::yield();
                }
            }
            const long before = passes;
            while (passes == before) {
                std::this_thread::yield();
            }
        }
        stop = true;
        for (std::thread& worker : workers) {
            worker.join();
        }
        QVERIFY(!overlapped);
    }
};

QTEST_GUILESS_MAIN(TestNamesGate)
#include "tst_namesgate.moc"
