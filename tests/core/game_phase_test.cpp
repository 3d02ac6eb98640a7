// SPDX-License-Identifier: MIT

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/game_input.h"
#include "core/game_phase.h"
#include "protocol/input_line.h"
#include "protocol/script_command.h"
#include "protocol/script_words.h"
#include "tests/core/script_fixture.h"

namespace zzp::test {
namespace {

using P = GamePhase;

constexpr std::array<GamePhase, kGamePhases> kPhases{
    P::Title,    P::StartPrompt, P::WaitingForLamp,  P::Countdown, P::ShotInFlight,
    P::RoundWon, P::GameOver,    P::EntryWindowOpen, P::Ended,
};

// A new main window whose first round draws 0 everywhere: the reveal delay is
// its least, 10 ticks, and the ball to hit is ball 0.
std::string load() { return roundDraws(0, 0, "0 0 0 0 0", 0) + "load\n"; }

// Space in the countdown, from the top left corner.
std::string launch() { return "rand 0\n" + key(kKeySpace); }

std::string lightTheLamp() {
    std::string lines = load() + key(kKeyF2);
    for (int i = 0; i < 10; ++i) lines += tick(ClockId::Timer1);
    return lines;
}

// The dump without the events, which the table leaves to other tests.
Json stateOf(Json dump) {
    dump.erase("events");
    return dump;
}

class PhaseTable : public ScriptFixture {
protected:
    // Plays from a new game to the phase and returns the state there.
    Json enter(GamePhase phase) {
        switch (phase) {
            case P::Title:
                return run("start");
            case P::StartPrompt:
                return run(load());
            case P::WaitingForLamp:
                return run(load() + key(kKeyF2));
            case P::Countdown:
                return run(lightTheLamp());
            case P::ShotInFlight:
                return run(lightTheLamp() + launch());
            case P::RoundWon: {
                // The player's ball laid over the ball to hit.
                const Json flying = run(lightTheLamp() + launch());
                const Json& target = flying["Image2"][flying["hitIndex"].get<int>()];
                return run("set Image3.left " + doubleWord(target[0].get<double>() + 100) + "\nset Image3.top " +
                           doubleWord(target[1].get<double>() + 100) + '\n' + tick(ClockId::Timer3));
            }
            case P::GameOver:
                return run(lightTheLamp() + "set timeLeft 1\n" + tick(ClockId::Timer2));
            case P::EntryWindowOpen:
                return run(lightTheLamp() + "set totalScore 90\nset timeLeft 1\n" + tick(ClockId::Timer2));
            case P::Ended:
                // In flight with Right held down, so a key let go would have a latch to clear.
                return run(lightTheLamp() + launch() + key(kKeyRight) + menu(MenuCommand::End));
        }
        return {};
    }
    void restart() {
        TearDown();
        SetUp();
    }
    // Hands the inputs straight to the game, so that after the exit sequence
    // the game's own guards are tested, not the script's; other lines (draws)
    // go through the script.
    Json deliver(const std::string& lines) {
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            const std::optional<ScriptCommand> command = parseScriptLine(line);
            if (const auto* input = command ? std::get_if<InputCommand>(&*command) : nullptr) {
                applyInput(runner_->game(), input->input);
            } else if (const auto* ticks = command ? std::get_if<TicksCommand>(&*command) : nullptr) {
                for (const ClockId clock : ticks->clocks) applyInput(runner_->game(), tickInput(clock));
            } else {
                runner_->execute(line);
            }
        }
        return run("");
    }
};

// What an input leaves in one phase: `same` when nothing the dump shows
// changes (the events aside), else the phase it leads to and the parts of the
// dump that change, or "*" for a new round or a new window, which the tests of
// the reset and of the start check in full.
struct Leaves {
    std::optional<GamePhase> phase;
    const char* changed = "";
};

const Leaves same{};

struct Row {
    const char* input;
    std::string line;
    std::array<Leaves, kGamePhases> leaves;
};

// Columns: title, start prompt, waiting for the lamp, countdown, shot in
// flight, round won, game over, entry window open, ended.
std::vector<Row> table() {
    // clang-format off
    return {
        {"Space", launch(),
         {{same, {P::StartPrompt, "Label7top"}, same, {P::ShotInFlight, "shotDir shotLive Image3"}, same, same, same, same, same}}},
        {"Left", key(kKeyLeft),
         {{same, {P::StartPrompt, "Label7top"}, same, same, {P::ShotInFlight, "shotDir steerLatch"}, same, same, same, same}}},
        {"Right", key(kKeyRight),
         {{same, {P::StartPrompt, "Label7top"}, same, same, {P::ShotInFlight, "shotDir steerLatch"}, same, same, same, same}}},
        {"F1", key(kKeyF1),
         {{same, {P::StartPrompt, "Label7top"}, same, same, same, same, same, same, same}}},
        {"F2", key(kKeyF2),
         {{same, {P::WaitingForLamp, "startLocked gameStarted Timer1 Label7top"}, same, same, same, {P::WaitingForLamp, "*"}, same, same, same}}},
        {"F3", key(kKeyF3),
         {{same, {P::StartPrompt, "*"}, {P::StartPrompt, "*"}, {P::StartPrompt, "*"}, {P::StartPrompt, "*"}, {P::StartPrompt, "*"}, {P::StartPrompt, "*"}, {P::EntryWindowOpen, "*"}, same}}},
        {"another key", key('A'),
         {{same, {P::StartPrompt, "Label7top"}, same, same, same, same, same, same, same}}},
        {"Left let go", keyUp(kKeyLeft),
         {{same, same, same, same, same, same, same, same, same}}},
        {"Right let go", keyUp(kKeyRight),
         {{same, same, same, same, same, same, same, same, same}}},
        {"another key let go", keyUp('A'),
         {{same, same, same, same, same, same, same, same, same}}},
        {"left button", mouse(kMouseLeft),
         {{same, {P::StartPrompt, "shotDir"}, {P::WaitingForLamp, "shotDir"}, {P::Countdown, "shotDir"}, {P::ShotInFlight, "shotDir"}, {P::RoundWon, "shotDir"}, {P::GameOver, "shotDir"}, {P::EntryWindowOpen, "shotDir"}, same}}},
        {"right button", mouse(kMouseRight),
         {{same, {P::StartPrompt, "shotDir"}, {P::WaitingForLamp, "shotDir"}, {P::Countdown, "shotDir"}, {P::ShotInFlight, "shotDir"}, {P::RoundWon, "shotDir"}, {P::GameOver, "shotDir"}, {P::EntryWindowOpen, "shotDir"}, same}}},
        {"middle button", mouse(kMouseMiddle),
         {{same, {P::StartPrompt, "shotDir"}, {P::WaitingForLamp, "shotDir"}, {P::Countdown, "shotDir"}, {P::ShotInFlight, "shotDir"}, {P::RoundWon, "shotDir"}, {P::GameOver, "shotDir"}, {P::EntryWindowOpen, "shotDir"}, same}}},
        {"Start", menu(MenuCommand::Start),
         {{same, {P::WaitingForLamp, "startLocked gameStarted Timer1 Label7top"}, same, same, same, {P::WaitingForLamp, "*"}, same, same, same}}},
        {"Clear", menu(MenuCommand::Clear),
         {{same, {P::StartPrompt, "*"}, {P::StartPrompt, "*"}, {P::StartPrompt, "*"}, {P::StartPrompt, "*"}, {P::StartPrompt, "*"}, {P::StartPrompt, "*"}, {P::EntryWindowOpen, "*"}, same}}},
        {"End", menu(MenuCommand::End),
         {{same, {P::Ended, "Timer3 mainOpen ended"}, {P::Ended, "Timer1 Timer3 mainOpen ended"}, {P::Ended, "Timer1 Timer2 Timer3 mainOpen ended"}, {P::Ended, "Timer1 Timer2 Timer3 mainOpen ended"}, {P::Ended, "mainOpen ended"}, {P::Ended, "mainOpen ended"}, {P::Ended, "mainOpen entryOpen ended"}, same}}},
        {"Sound on", menu(MenuCommand::SoundOn),
         {{same, same, same, same, same, same, same, same, same}}},
        {"Sound off", menu(MenuCommand::SoundOff),
         {{same, {P::StartPrompt, "mnuAri mnuNasi soundOff"}, {P::WaitingForLamp, "mnuAri mnuNasi soundOff"}, {P::Countdown, "mnuAri mnuNasi soundOff"}, {P::ShotInFlight, "mnuAri mnuNasi soundOff"}, {P::RoundWon, "mnuAri mnuNasi soundOff"}, {P::GameOver, "mnuAri mnuNasi soundOff"}, {P::EntryWindowOpen, "mnuAri mnuNasi soundOff"}, same}}},
        {"Help contents", menu(MenuCommand::HelpContents),
         {{same, same, same, same, same, same, same, same, same}}},
        {"Version", menu(MenuCommand::Version),
         {{same, {P::StartPrompt, "title"}, {P::WaitingForLamp, "title"}, {P::Countdown, "title"}, {P::ShotInFlight, "title"}, {P::RoundWon, "title"}, {P::GameOver, "title"}, {P::EntryWindowOpen, "title"}, same}}},
        {"Timer1", tick(ClockId::Timer1),
         {{same, same, {P::WaitingForLamp, "revealTicks ballDir ballDy Image2"}, {P::Countdown, "revealTicks Image2"}, {P::ShotInFlight, "Image2"}, same, same, same, same}}},
        {"Timer2", tick(ClockId::Timer2),
         {{same, same, same, {P::Countdown, "timeLeft Label4"}, {P::ShotInFlight, "timeLeft Label4"}, same, same, same, same}}},
        {"Timer3", tick(ClockId::Timer3),
         {{same, same, same, same, {P::ShotInFlight, "shotDx shotDy Image3"}, same, same, same, same}}},
        {"title.Timer1", tick(ClockId::TitleTimer1),
         {{{P::Title, "title"}, same, same, same, same, same, same, same, same}}},
        {"title closed", "titleclose\n",
         {{{P::StartPrompt, "*"}, same, same, same, same, same, same, same, same}}},
        {"entry OK", "entry Someone\n",
         {{same, same, same, same, same, same, same, {P::GameOver, "Label5 Label6 scores entryOpen"}, same}}},
        {"entry closed", "entryclose\n",
         {{same, same, same, same, same, same, same, {P::GameOver, "entryOpen"}, same}}},
        {"program start", "start\n",
         {{same, {P::StartPrompt, "title"}, {P::WaitingForLamp, "title"}, {P::Countdown, "title"}, {P::ShotInFlight, "title"}, {P::RoundWon, "title"}, {P::GameOver, "title"}, {P::EntryWindowOpen, "title"}, same}}},
        {"main window shown", "load\n",
         {{{P::StartPrompt, "*"}, same, same, same, same, same, same, same, same}}},
        {"main window closed", "close\n",
         {{same, {P::Ended, "Timer3 mainOpen ended"}, {P::Ended, "Timer1 Timer3 mainOpen ended"}, {P::Ended, "Timer1 Timer2 Timer3 mainOpen ended"}, {P::Ended, "Timer1 Timer2 Timer3 mainOpen ended"}, {P::Ended, "mainOpen ended"}, {P::Ended, "mainOpen ended"}, {P::Ended, "mainOpen entryOpen ended"}, same}}},
    };
    // clang-format on
}

std::string changedParts(const Json& before, const Json& after) {
    std::string parts;
    for (const auto& [name, value] : after.items()) {
        if (name != "phase" && before[name] != value) parts += (parts.empty() ? "" : " ") + name;
    }
    return parts;
}

TEST_F(PhaseTable, EveryInputInEveryPhaseLeavesItsState) {
    for (const Row& row : table()) {
        for (std::size_t i = 0; i < kGamePhases; ++i) {
            const GamePhase phase = kPhases[i];
            SCOPED_TRACE(std::string(row.input) + " in " + std::string(phaseName(phase)));
            restart();
            const Json before = stateOf(enter(phase));
            ASSERT_EQ(before["phase"], phaseName(phase));
            const Json after = stateOf(deliver(row.line));
            const Leaves& leaves = row.leaves[i];
            if (!leaves.phase) {
                EXPECT_EQ(after, before);
                continue;
            }
            EXPECT_EQ(after["phase"], phaseName(*leaves.phase));
            if (std::string(leaves.changed) == "*") {
                EXPECT_NE(after, before);
            } else {
                EXPECT_EQ(changedParts(before, after), leaves.changed);
            }
        }
    }
}

// The phase follows the flags a script sets by hand, in its order of rank:
// the shot before the countdown before the lock; a shot flag of neither 0 nor
// 1 is no shot and stops no countdown from being read as one.
TEST_F(PhaseTable, ThePhaseIsReadFromTheFlagsInOrder) {
    const struct {
        const char* lines;
        GamePhase phase;
    } cases[] = {
        {"set startLocked 1\nset Timer1.enabled 0", P::GameOver},
        {"set startLocked 1\nset Timer1.enabled 1", P::WaitingForLamp},
        {"set startLocked 0\nset gameStarted 1", P::RoundWon},
        {"set startLocked 0\nset gameStarted 0", P::StartPrompt},
        {"set Timer2.enabled 1\nset shotLive 0", P::Countdown},
        {"set Timer2.enabled 1\nset shotLive 2", P::StartPrompt},
        {"set shotLive 1", P::ShotInFlight},
    };
    run(load());
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.lines)["phase"], phaseName(c.phase)) << c.lines;
    }
}

// The entry window does not wait for its name: after F3 and F2 a new round
// runs beside it, and its countdown is a countdown, which Space launches.
TEST_F(PhaseTable, ARoundBesideAnOpenEntryWindowCountsDownAndLaunches) {
    enter(P::EntryWindowOpen);
    std::string lines = roundDraws(0, 0, "0 0 0 0 0", 0) + key(kKeyF3) + key(kKeyF2);
    for (int i = 0; i < 10; ++i) lines += tick(ClockId::Timer1);
    Json s = run(lines);
    ASSERT_TRUE(s["entryOpen"]);
    EXPECT_EQ(s["phase"], phaseName(P::Countdown));
    s = run(launch());
    EXPECT_EQ(s["phase"], phaseName(P::ShotInFlight));
    EXPECT_EQ(s["shotLive"], 1);
}

}  // namespace
}  // namespace zzp::test
