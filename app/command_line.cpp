// SPDX-License-Identifier: MIT

#include "app/command_line.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace zzp {
namespace {

[[noreturn]] void endWith(std::FILE* stream, const QString& text, int status) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::exit(status);
}

[[noreturn]] void endWithUsageError(const QString& problem) {
    const QString name = QCoreApplication::applicationName();
    endWith(stderr, QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(name, problem), 2);
}

const QCommandLineOption& replayOption() {
    static const QCommandLineOption option(
        QStringLiteral("replay"), QStringLiteral("Show a recorded run in the window, at the pace it was played."),
        QStringLiteral("RECORDING"));
    return option;
}

const QCommandLineOption& noRecordingOption() {
    static const QCommandLineOption option(QStringLiteral("no-recording"),
                                           QStringLiteral("Play without recording the run."));
    return option;
}

}  // namespace

CommandLine::CommandLine(const QStringList& arguments) {
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the version and exit."));
    parser_.setApplicationDescription(
        QStringLiteral("Zing!Zing!Pom, a small arcade game: steer your ball into the ball the lamp lights up "
                       "before the time runs out."));
    parser_.addOption(help);
    parser_.addOption(version);
    parser_.addOption(replayOption());
    parser_.addOption(noRecordingOption());
    if (!parser_.parse(arguments)) endWithUsageError(parser_.errorText());
    if (!parser_.positionalArguments().isEmpty()) {
        endWithUsageError(QStringLiteral("unexpected argument '%1'").arg(parser_.positionalArguments().first()));
    }
    // With no QCoreApplication yet, the parser cannot name the program itself.
    const QString name = QCoreApplication::applicationName();
    if (parser_.isSet(help)) endWith(stdout, parser_.helpText().replace(QStringLiteral("<executable_name>"), name), 0);
    if (parser_.isSet(version)) {
        endWith(stdout, QStringLiteral("%1 %2\n").arg(name, QCoreApplication::applicationVersion()), 0);
    }
}

std::optional<QString> CommandLine::replayFile() const {
    if (!parser_.isSet(replayOption())) return std::nullopt;
    return parser_.value(replayOption());
}

bool CommandLine::recordsTheRun() const { return !parser_.isSet(noRecordingOption()); }

QStringList programArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

}  // namespace zzp
