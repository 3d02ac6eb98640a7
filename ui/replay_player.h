// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tools/script/draw_queue.h"
#include "tools/script/game_input.h"
#include "ui/qt_platform.h"
#include "ui/replay_pace.h"

namespace zzp {

// Plays a recording back in the desktop's windows at the pace it was played
// (see ReplayPace): each input at its time, with the draws it took and the
// score file it read.
class ReplayPlayer : public QObject {
    Q_OBJECT

public:
    struct Draws {
        std::vector<double> values;
    };
    struct ScoreFile {
        std::optional<std::string> bytes;
    };
    struct Wait {
        std::int64_t ms = 0;
    };
    using Step = std::variant<GameInput, Draws, ScoreFile, Wait>;

    // The steps of a recording. Throws ScriptError, its text starting with
    // the line's number, for a line that is no part of a recording.
    static std::vector<Step> read(std::istream& in);

    // At the recorded pace, or every input at once (to see where it ends).
    enum class Pace { Recorded, AtOnce };

    // The draws go to `draws`; the recorded score file is put in place as
    // `scoreFile`, which the platform's score store reads.
    ReplayPlayer(QtPlatform& platform, DrawQueue& draws, std::filesystem::path scoreFile, std::vector<Step> steps,
                 Pace pace = Pace::Recorded);

    void start();

signals:
    // Every step has run.
    void finished();

private:
    void advance();
    // Runs the step now, or returns false when it is not yet due.
    bool run(const Step& step);

    QtPlatform& platform_;
    DrawQueue& draws_;
    std::filesystem::path scoreFile_;
    std::vector<Step> steps_;
    Pace paced_;
    std::size_t next_ = 0;
    std::int64_t waitBeforeNext_ = 0;
    ReplayPace pace_;
    QElapsedTimer clock_;
    QTimer due_;
    bool running_ = false;
};

}  // namespace zzp
