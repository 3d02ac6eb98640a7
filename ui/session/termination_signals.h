// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <signal.h>

#include <array>

namespace zzp {

// SIGTERM, SIGINT and SIGHUP (a logout or a shutdown, Ctrl+C, a closed
// terminal) as a Qt signal on the thread that made this, so the program can
// end as it ends after its exit sequence, its files finished. One at a time.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    TerminationSignals();
    // The signals do what they did before.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // When one of the signals came, ends the process by it as it would have
    // ended without this, so its parent learns how it ended; else returns.
    void endAsCaught();

signals:
    void arrived();

private:
    void readCaught();

    QSocketNotifier* notifier_ = nullptr;
    int caught_ = 0;
    // SIGTERM, SIGINT and SIGHUP as they were.
    std::array<struct sigaction, 3> previous_{};
};

}  // namespace zzp
