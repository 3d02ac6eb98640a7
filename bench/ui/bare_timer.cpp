// SPDX-License-Identifier: MIT

// The yardstick for the game's clocks: a bare Qt timer, as precise as Qt
// makes one, ticking every 100 ms beside the game. It writes each tick's real
// period in the game's tick-log format: bare 100 PERIOD_US 0.
//
// usage: zzp_bare_timer TICKS FILE

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    const int ticks = QString::fromLocal8Bit(argv[1]).toInt();
    constexpr int kIntervalMs = 100;
    std::vector<qint64> periods;
    QElapsedTimer since;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(kIntervalMs);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        periods.push_back(since.nsecsElapsed() / 1000);
        since.start();
        if (static_cast<int>(periods.size()) == ticks) app.quit();
    });
    since.start();
    timer.start();
    QCoreApplication::exec();
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
    QTextStream out(&file);
    for (const qint64 period : periods) out << "bare " << kIntervalMs << ' ' << period << " 0\n";
    return 0;
}
