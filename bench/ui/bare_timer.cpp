// SPDX-License-Identifier: MIT

// The yardstick for the game's clocks: a bare Qt timer, as precise as Qt
// makes one, ticking every 100 ms beside the game. It writes each tick's real
// period in the game's tick-log format: bare 100 PERIOD_US 0, and with a
// second file its own CPU share from the first tick to the last, in percent
// of one core: the least that any clock of its rate costs on this machine.
//
// usage: zzp_bare_timer TICKS FILE [CPU_FILE]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <time.h>

#include <vector>

namespace {

qint64 cpuNs() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return qint64{used.tv_sec} * 1'000'000'000 + used.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4) return 2;
    const int ticks = QString::fromLocal8Bit(argv[1]).toInt();
    constexpr int kIntervalMs = 100;
    std::vector<qint64> periods;
    QElapsedTimer since;
    QElapsedTimer wall;
    qint64 firstCpuNs = 0;
    qint64 spentCpuNs = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(kIntervalMs);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        periods.push_back(since.nsecsElapsed() / 1000);
        since.start();
        if (periods.size() == 1) {
            firstCpuNs = cpuNs();
            wall.start();
        }
        if (static_cast<int>(periods.size()) == ticks) {
            spentCpuNs = cpuNs() - firstCpuNs;
            app.quit();
        }
    });
    since.start();
    timer.start();
    QCoreApplication::exec();
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
    QTextStream out(&file);
    for (const qint64 period : periods) out << "bare " << kIntervalMs << ' ' << period << " 0\n";
    if (argc == 4 && wall.isValid()) {
        QFile cpu(QString::fromLocal8Bit(argv[3]));
        if (!cpu.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
        QTextStream(&cpu) << 100.0 * static_cast<double>(spentCpuNs) / static_cast<double>(wall.nsecsElapsed()) << '\n';
    }
    return 0;
}
