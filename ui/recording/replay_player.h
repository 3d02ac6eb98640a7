// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "core/game_input.h"
#include "protocol/draw_queue.h"
#include "protocol/script_command.h"
#include "protocol/script_reader.h"
#include "ui/ports/qt_platform.h"
#include "ui/recording/replay_pace.h"

namespace zzp {

// Plays a recording back in the desktop's windows at the pace it was played
// (see ReplayPace): each input at its time, with the draws it took and the
// score file it read. The recording is read as it is played, a line at a
// time, so its length costs no memory.
class ReplayPlayer : public QObject {
    Q_OBJECT

public:
    // Reads the whole recording, keeping none of it. Throws ScriptError, its
    // text starting with the line's number, for a line that is no part of a
    // recording.
    static void check(std::istream& recording);

    // At the recorded pace, or every input at once (to see where it ends).
    enum class Pace { Recorded, AtOnce };

    // The draws go to `draws`; the recorded score file is put in place as
    // `scoreFile`, which the platform's score store reads. The recording is
    // read from `recording` while the replay runs.
    ReplayPlayer(QtPlatform& platform, DrawQueue& draws, std::filesystem::path scoreFile, std::istream& recording,
                 Pace pace = Pace::Recorded);

    void start();

signals:
    // Every step has run.
    void finished();
    // A line could not be read after all (the file changed since it was
    // checked); the replay stops there.
    void refused(const QString& why);

private:
    enum class Progress { Done, NotYetDue, ProgramEnds };

    void advance();
    // Runs what is left of the command now, or up to the first input not yet
    // due: one step for each kind of command, so a new kind does not compile
    // until the replay says what it does with it.
    Progress play(const ScriptCommand& command);
    Progress step(const InputCommand& command);
    Progress step(const TicksCommand& command);
    Progress step(const DrawsCommand& command);
    Progress step(const ScoreFileCommand& command);
    Progress step(const WaitCommand& command);
    // Left alone: the help file is the desktop's own here, a dump shows
    // nothing in a window, and a recording holds no field or set line
    // (expectRecorded refuses them first).
    Progress step(const HelpFileCommand&) { return Progress::Done; }
    Progress step(const DumpCommand&) { return Progress::Done; }
    Progress step(const FieldCommand&) { return Progress::Done; }
    Progress step(const SetCommand&) { return Progress::Done; }
    Progress deliver(const GameInput& input);

    QtPlatform& platform_;
    DrawQueue& draws_;
    std::filesystem::path scoreFile_;
    ScriptReader reader_;
    Pace paced_;
    // The command being played and, for ticks, how many of them have run.
    std::optional<ScriptCommand> current_;
    std::size_t ticksRun_ = 0;
    std::int64_t waitBeforeNext_ = 0;
    ReplayPace pace_;
    QElapsedTimer clock_;
    QTimer due_;
    bool running_ = false;
};

}  // namespace zzp
