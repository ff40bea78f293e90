// The check and the batch hand out their files to every core and take the results back in the
// order of the files. A result taken out of order, a wait that never ends, or work that runs
// further ahead than allowed (each item holds a file open) would show here first.

#include "cli/InOrderAhead.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>

using kolvarin::cli::InOrderAhead;

namespace {

// Some items take longer than those after them, so that later results are often ready first.
void Work(std::size_t index) {
    if (index % 7 == 3) {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
}

} // namespace

class TestInOrderAhead : public QObject {
    Q_OBJECT

private slots:
    void resultsComeInOrderAndWithinReach_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("ahead");
        QTest::newRow("nothing") << 0 << 16;
        QTest::newRow("one item") << 1 << 16;
        QTest::newRow("fewer items than a run the taker waits for") << 5 << 16;
        QTest::newRow("one ahead") << 50 << 1;
        QTest::newRow("two ahead") << 101 << 2;
        QTest::newRow("as the check runs") << 530 << 16;
        QTest::newRow("groups not a multiple of the items") << 1000 << 24;
    }

    void resultsComeInOrderAndWithinReach() {
        QFETCH(int, count);
        QFETCH(int, ahead);
        const auto items = static_cast<std::size_t>(count);
        std::atomic<std::size_t> taken{0};
        std::atomic<bool> tooFarAhead{false};
        InOrderAhead<std::size_t> results(items, static_cast<std::size_t>(ahead),
                                          [&](std::size_t index) {
                                              // `taken` lags the taker by at most the item it
                                              // has just taken.
                                              if (index > taken.load() + ahead) {
                                                  tooFarAhead = true;
                                              }
                                              Work(index);
                                              return index * 3;
                                          });
        for (std::size_t i = 0; i < items; ++i) {
            QCOMPARE(results.Take(i), i * 3);
            taken = i + 1;
        }
        QVERIFY(!tooFarAhead);
    }

    void aFailureComesWithItsOwnItem() {
        const std::set<std::size_t> failing{0, 3, 17, 19};
        InOrderAhead<std::size_t> results(20, 4, [&](std::size_t index) {
            Work(index);
            if (failing.count(index) != 0) {
                throw std::runtime_error(std::to_string(index));
            }
            return index;
        });
        for (std::size_t i = 0; i < 20; ++i) {
            if (failing.count(i) == 0) {
                QCOMPARE(results.Take(i), i);
                continue;
            }
            try {
                results.Take(i);
                QFAIL("the failure was lost");
            } catch (const std::runtime_error& failure) {
                QCOMPARE(std::string(failure.what()), std::to_string(i));
            }
        }
    }

    // The taker stops early (an interrupted run): the work in progress ends, none starts after.
    void stoppingEarlyEndsTheWork() {
        std::atomic<std::size_t> started{0};
        {
            InOrderAhead<std::size_t> results(1000, 8, [&](std::size_t index) {
                ++started;
                Work(index);
                return index;
            });
            for (std::size_t i = 0; i < 10; ++i) {
                QCOMPARE(results.Take(i), i);
            }
        }
        const std::size_t atEnd = started.load();
        QVERIFY2(atEnd <= 10 + 8, qPrintable(QString::number(atEnd)));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        QCOMPARE(started.load(), atEnd);
    }
};

QTEST_GUILESS_MAIN(TestInOrderAhead)
#include "tst_inorderahead.moc"
