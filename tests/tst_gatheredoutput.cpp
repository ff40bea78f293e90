// --check writes the findings of many files in one call. A call that a signal cuts short has
// written only part of what it was given: the rest must follow, each byte once, in order, or
// the findings that reach a pipe are corrupted.

#include "cli/GatheredOutput.h"
#include "cli/TextPool.h"

#include <QTest>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

using kolvarin::cli::GatheredOutput;
using kolvarin::cli::PooledText;
using kolvarin::cli::TextPool;

namespace {

void Interrupted(int /*signal*/) {}

// Standard output goes to a pipe for as long as the object lives, and back after.
class OutputToPipe {
public:
    OutputToPipe() {
        std::fflush(stdout);
        int ends[2] = {-1, -1};
        QVERIFY(::pipe(ends) == 0);
        readEnd_ = ends[0];
        // A small pipe fills at once, so that nearly every call waits for the reader and so
        // can be cut short.
        ::fcntl(ends[1], F_SETPIPE_SZ, 4096);
        saved_ = ::dup(STDOUT_FILENO);
        QVERIFY(::dup2(ends[1], STDOUT_FILENO) == STDOUT_FILENO);
        ::close(ends[1]);
    }
    ~OutputToPipe() {
        Restore();
        ::close(readEnd_);
    }
    OutputToPipe(const OutputToPipe&) = delete;
    OutputToPipe& operator=(const OutputToPipe&) = delete;

    int ReadEnd() const { return readEnd_; }

    // Standard output as it was. This closes the pipe's last write end, which ends the reading.
    void Restore() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDOUT_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
    }

private:
    int readEnd_ = -1;
    int saved_ = -1;
};

// Text `index`: lengths that fall across the pipe's size every which way, and bytes that show
// where each one begins.
std::string TextNumber(int index) {
    std::string text = "<" + std::to_string(index) + ">";
    text.resize(static_cast<std::size_t>(1 + (index * 7919) % 70000),
                static_cast<char>('a' + index % 26));
    return text;
}

} // namespace

class TestGatheredOutput : public QObject {
    Q_OBJECT

private slots:
    void signalsCutNothingShortOrTwice() {
        struct sigaction interrupt {};
        interrupt.sa_handler = Interrupted;
        sigemptyset(&interrupt.sa_mask);
        interrupt.sa_flags = 0; // no SA_RESTART: a signal ends the call where it is
        struct sigaction before {};
        QVERIFY(::sigaction(SIGUSR1, &interrupt, &before) == 0);

        std::string expected;
        std::string received;
        bool thrown = false;
        {
            OutputToPipe output;
            std::thread reader([&received, end = output.ReadEnd()] {
                char bytes[3000];
                for (ssize_t got; (got = ::read(end, bytes, sizeof bytes)) != 0;) {
                    if (got > 0) {
                        received.append(bytes, static_cast<std::size_t>(got));
                    } else if (errno != EINTR) {
                        return;
                    }
                }
            });
            std::atomic<bool> done = false;
            const pthread_t writer = ::pthread_self();
            std::thread interrupter([&done, writer] {
                while (!done) {
                    ::pthread_kill(writer, SIGUSR1);
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
                }
            });
            try {
                TextPool pool;
                GatheredOutput gathered(pool);
                for (int index = 0; index < 300; ++index) {
                    PooledText text = pool.Take(0);
                    text.text = TextNumber(index);
                    expected += text.text;
                    gathered.Add(std::move(text));
                }
                gathered.Flush();
            } catch (...) {
                thrown = true; // a call cut short taken for a failure
            }
            done = true;
            interrupter.join();
            output.Restore();
            reader.join();
        }
        ::sigaction(SIGUSR1, &before, nullptr);
        QVERIFY(!thrown);
        QCOMPARE(received.size(), expected.size());
        QVERIFY(received == expected);
    }
};

QTEST_GUILESS_MAIN(TestGatheredOutput)
#include "tst_gatheredoutput.moc"
