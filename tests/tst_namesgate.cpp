// The batch's workers pass through the gate to make new files while a group closes it to take its
// names. Work inside while names are taken, names kept waiting by a steady stream of work (as a
// reader-first lock would), or by one long piece of work, would show here: the last two as a test
// that never ends.

#include "textfile/NamesGate.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

using kolvarin::textfile::NamesGate;

class TestNamesGate : public QObject {
    Q_OBJECT

private slots:
    void namesAndWorkNeverOverlapAndNeitherWaitsForever() {
        NamesGate gate(std::chrono::hours(1));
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

    void longWorkKeepsTheNamesWaitingOnlySoLong() {
        NamesGate gate;
        std::promise<void> entered;
        std::promise<void> finish;
        std::thread worker([&] {
            const NamesGate::Pass pass(gate);
            entered.set_value();
            finish.get_future().wait();
        });
        entered.get_future().wait();
        { const NamesGate::Closed closed(&gate); }
        finish.set_value();
        worker.join();
    }
};

QTEST_GUILESS_MAIN(TestNamesGate)
#include "tst_namesgate.moc"
