// SPDX-License-Identifier: MIT

#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace zzp {

// The program's options. They are read before any window exists, so --help
// and --version work without a display; Qt's own options are therefore not
// taken here (its environment variables are).
class CommandLine {
public:
    // --help and --version print and end the program; an option it does not
    // know, or any other argument, ends it with a line saying what is wrong.
    // Options that change nothing but are asked about later are kept.
    explicit CommandLine(const QStringList& arguments);

    // --replay RECORDING: the recording to show instead of a game.
    std::optional<QString> replayFile() const;
    // False with --no-recording.
    bool recordsTheRun() const;

private:
    QCommandLineParser parser_;
};

// The program's arguments as Qt strings, before a QCoreApplication exists.
QStringList programArguments(int argc, char** argv);

}  // namespace zzp
