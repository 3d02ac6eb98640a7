// SPDX-License-Identifier: MIT

#include <fstream>

#include "protocol/score_file_line.h"
#include "protocol/script_reader.h"
#include "protocol/script_words.h"
#include "protocol/script_writer.h"
#include "tests/core/script_fixture.h"
#include "tests/replay/read_score_file.h"

namespace zzp::test {
namespace {

using ScriptProtocol = ScriptFixture;

GameInput input(GameInput::Kind kind) {
    GameInput in;
    in.kind = kind;
    return in;
}

GameInput tick(ClockId clock) {
    GameInput in = input(GameInput::Kind::Tick);
    in.clock = clock;
    return in;
}

TEST(ScriptBytes, EveryByteComesBackAndTheWordHasNoSpaceOrLineBreak) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    const std::string word = encodeBytes(all);
    EXPECT_EQ(word.find_first_of(" \t\r\n"), std::string::npos);
    EXPECT_EQ(decodeBytes(word), all);
    EXPECT_EQ(encodeBytes("100,abc\r\n"), "100,abc%0D%0A");
}

TEST(ScriptBytes, AScoreFileLineTellsNoFileFromAnyBytes) {
    for (const std::optional<std::string>& bytes :
         {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{"-"}}) {
        const std::string line = scoreFileLine(bytes);
        EXPECT_EQ(parseScoreFile(line.substr(line.find(' ') + 1)), bytes) << line;
    }
}

// Every input the desktop game can hand over, written and read back.
TEST(ScriptWriterTest, EveryInputReadsBackAsItWasWritten) {
    std::vector<GameInput> inputs{input(GameInput::Kind::Start), input(GameInput::Kind::TitleClose),
                                  tick(ClockId::TitleTimer1), tick(ClockId::Timer3)};
    for (const auto kind : {GameInput::Kind::Key, GameInput::Kind::KeyUp, GameInput::Kind::Mouse}) {
        GameInput in = input(kind);
        in.code = 39;
        inputs.push_back(in);
    }
    for (const MenuCommand command : {MenuCommand::Start, MenuCommand::Clear, MenuCommand::End, MenuCommand::SoundOn,
                                      MenuCommand::SoundOff, MenuCommand::HelpContents, MenuCommand::Version}) {
        GameInput in = input(GameInput::Kind::Menu);
        in.menu = command;
        inputs.push_back(in);
    }
    GameInput entry = input(GameInput::Kind::Entry);
    entry.name = "  ゆき  ";
    inputs.push_back(entry);
    inputs.push_back(tick(ClockId::Timer1));
    inputs.push_back(tick(ClockId::Timer2));
    inputs.push_back(input(GameInput::Kind::EntryClose));
    inputs.push_back(input(GameInput::Kind::Close));

    ScriptWriter writer;
    for (const GameInput& in : inputs) writer.input(in);
    std::istringstream text(writer.take());
    std::vector<GameInput> read;
    ScriptReader reader(text);
    while (const auto command = reader.next()) {
        if (const auto* one = std::get_if<InputCommand>(&*command)) {
            read.push_back(one->input);
        } else {
            for (const ClockId clock : std::get<TicksCommand>(*command).clocks) read.push_back(tickInput(clock));
        }
    }
    EXPECT_EQ(read, inputs);
}

TEST(ScriptWriterTest, TicksInARowShareOneLineAndAnyOtherLineEndsIt) {
    ScriptWriter writer;
    for (const ClockId clock : {ClockId::Timer1, ClockId::Timer2, ClockId::Timer3, ClockId::TitleTimer1}) {
        writer.input(tick(clock));
    }
    writer.draws({0.5, 0.1});
    writer.input(tick(ClockId::Timer3));
    writer.wait(250);
    writer.input(tick(ClockId::Timer3));
    EXPECT_EQ(writer.take(), "ticks 123t\nrand 0.5 0.1\nticks 3\nwait 250\nticks 3\n");
    EXPECT_EQ(writer.take(), "");
}

TEST(ScriptWriterTest, ADrawIsWrittenWithEveryDigitItNeeds) {
    const double draw = 0.1 + 0.2;
    ScriptWriter writer;
    writer.draws({draw});
    const std::string line = writer.take();
    EXPECT_EQ(line, "rand 0.30000000000000004\n");
    EXPECT_EQ(parseDouble(line.substr(5, line.size() - 6)), draw);
}

TEST_F(ScriptProtocol, AScoreFileLinePutsTheBytesInPlaceBeforeTheGameReadsThem) {
    const std::string bytes = "120,\"a\",80,\"b\",0,\"\",0,\"\",1\r\n";
    const Json state = run(scoreFileLine(bytes) + "\nload\n");
    EXPECT_EQ(readScoreFile(scoreFile()), bytes);
    EXPECT_EQ(state["scores"][0], Json::array({120, "a"}));
    EXPECT_EQ(state["soundOff"], 1);
    run("scorefile -\n");
    EXPECT_FALSE(std::filesystem::exists(scoreFile()));
}

TEST_F(ScriptProtocol, TheHelpFileIsFoundWhereTheRecordingSaysOrNotAtAll) {
    for (const std::string path : {"/usr/share/zingzingpom/z_pom.HLP", "z_pom.HLP"}) {
        ScriptRunner runner(scoreFile(), dir_);
        runner.execute("helpfile " + path);
        runner.execute("load");
        EXPECT_EQ(runner.game().world().helpFile, path);
    }
}

TEST_F(ScriptProtocol, TicksRunInTheirOrderAndWaitsTakeNoTime) {
    const Json letters = run("load\nwait 40\nticks 3333\n");
    ScriptRunner named(scoreFile(), dir_);
    for (const char* line : {"load", "tick Timer3", "tick Timer3", "tick Timer3", "tick Timer3"}) named.execute(line);
    Json byName = *named.execute("dump");
    EXPECT_EQ(letters.dump(), byName.dump());
}

// What the driver prints, each dump's line the state dumped whole with its
// events last, however many events the log has kept on disk between dumps.
TEST_F(ScriptProtocol, EachDumpPrintsTheStateWithItsEventsAsOneJsonLine) {
    const std::string ticks = "ticks " + std::string(100, '1') + '\n';
    std::string longPlay;
    for (int i = 0; i < 1000; ++i) longPlay += ticks;
    struct Case {
        const char* name;
        std::string script;
        std::string_view firstLineEnd;
    };
    const Case cases[] = {
        {"no event", "start\ndump\n", R"(,"events":[]})"},
        {"an event", "start\ntitleclose\n" + key(kKeyF2) + "ticks 1111111111\ndump\n" + ticks + "dump\n",
         R"(,"events":[["cue","pon.wav","wait"]]})"},
        {"more events than memory keeps",
         "start\ntitleclose\n" + key(kKeyF2) + longPlay + "dump\n" + longPlay + "dump\n",
         R"(["cue","pon.wav","nowait"],["cue","pon.wav","nowait"]]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRunner byLine(dir_ / "by-line.ini", dir_);
        std::string expected;
        std::istringstream lines(c.script);
        for (std::string line; std::getline(lines, line);) {
            if (const auto state = byLine.execute(line)) {
                expected += state->dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
            }
        }
        ScriptRunner whole(dir_ / "whole.ini", dir_);
        std::istringstream in(c.script);
        std::ostringstream out, err;
        ASSERT_EQ(whole.run(in, out, err), 0) << err.str();
        EXPECT_EQ(out.str(), expected);
        EXPECT_TRUE(out.str().substr(0, out.str().find('\n')).ends_with(c.firstLineEnd)) << out.str().substr(0, 300);
    }
}

TEST_F(ScriptProtocol, CloseRunsTheExitSequenceLikeTheWindowsCloseBox) {
    const Json state = run("load\nclose\n");
    EXPECT_TRUE(state["ended"]);
}

}  // namespace
}  // namespace zzp::test

namespace zzp::test {
namespace {

// Hands out a line of `length` letters, then its line break, counting what
// the reader took.
class EndlessLine : public std::streambuf {
public:
    EndlessLine(std::string start, std::size_t length) : start_(std::move(start)), left_(length) {}
    std::size_t taken() const { return taken_; }

protected:
    int_type underflow() override {
        if (next_ < start_.size()) {
            chunk_.assign(start_, next_);
            next_ = start_.size();
        } else if (left_ > 0) {
            chunk_.assign(std::min<std::size_t>(left_, 4096), '1');
            left_ -= chunk_.size();
        } else if (!ended_) {
            chunk_ = "\n";
            ended_ = true;
        } else {
            return traits_type::eof();
        }
        taken_ += chunk_.size();
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(chunk_.front());
    }

private:
    std::string start_;
    std::size_t next_ = 0;
    std::size_t left_;
    bool ended_ = false;
    std::string chunk_;
    std::size_t taken_ = 0;
};

int runScript(const std::string& script, std::string& err) {
    std::istringstream in(script);
    std::ostringstream out, errors;
    ScriptRunner runner(std::filesystem::temp_directory_path() / "zzp-reader-test-none" / "zpom.ini",
                        std::filesystem::temp_directory_path());
    const int status = runner.run(in, out, errors);
    err = errors.str();
    return status;
}

// A file cut short, by a full disk or a crash in the middle of a write, ends
// in a line without its line break, which could read as another command.
TEST(ScriptReaderTest, ALastLineWithoutItsLineBreakIsRefusedNotReadAsAShorterCommand) {
    for (const char* script : {"load\nkeyup 3", "load\nticks 12", "# a comment\nwait 10", "load\r"}) {
        std::string err;
        EXPECT_EQ(runScript(script, err), 2) << script;
        EXPECT_NE(err.find(": the line is cut short"), std::string::npos) << err;
    }
    std::string err;
    EXPECT_EQ(runScript("load\nkeyup 39\n", err), 0) << err;
    EXPECT_EQ(runScript("", err), 0) << err;
}

// A line past the bound is refused once the reader has that much of it,
// whatever its length; the commands before it have run.
TEST(ScriptReaderTest, ALineLongerThanTheBoundIsRefusedWithoutReadingItWhole) {
    for (const std::string_view start : {"ticks ", "xyzzy "}) {
        EndlessLine line(std::string(start), 64 * ScriptReader::kLongestLine);
        std::istream in(&line);
        ScriptReader reader(in);
        try {
            reader.next();
            ADD_FAILURE() << start << "read";
        } catch (const ScriptError& error) {
            EXPECT_EQ(std::string(reader.atLine(error).what()),
                      "line 1: the line is longer than " + std::to_string(ScriptReader::kLongestLine) + " bytes");
        }
        EXPECT_LE(line.taken(), ScriptReader::kLongestLine + 4096 + start.size()) << start;
    }
    EndlessLine ticks("ticks ", ScriptReader::kLongestLine - 6);
    std::istream in(&ticks);
    ScriptReader reader(in);
    EXPECT_EQ(std::get<TicksCommand>(*reader.next()).clocks.size(), ScriptReader::kLongestLine - 6);
}

// One range for the driver and the window replay alike: what a timer can wait.
TEST(ScriptReaderTest, AWaitIsAWholeNumberOfMillisecondsATimerCanWait) {
    const struct {
        const char* line;
        std::optional<int> ms;
    } cases[] = {
        {"wait 0", 0},
        {"wait 2147483647", 2147483647},
        {"wait -1", std::nullopt},
        {"wait -2147483648", std::nullopt},
        {"wait 2147483648", std::nullopt},
        {"wait 1.5", std::nullopt},
        {"wait", std::nullopt},
    };
    for (const auto& c : cases) {
        std::optional<int> parsed;
        try {
            parsed = std::get<WaitCommand>(*parseScriptLine(c.line)).ms;
        } catch (const ScriptError&) {}
        EXPECT_EQ(parsed, c.ms) << c.line;
    }
}

}  // namespace
}  // namespace zzp::test
