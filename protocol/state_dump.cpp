// SPDX-License-Identifier: MIT

#include "protocol/state_dump.h"

#include <string>

#include "core/clock.h"
#include "core/game_phase.h"

namespace zzp {
namespace {

using Json = nlohmann::ordered_json;

Json spriteJson(const Sprite& s) { return Json::array({s.left, s.top, s.visible}); }

void addGameState(Json& out, const GameState& s) {
    for (const GameStateField& field : kGameStateFields) out[field.name] = s.*field.member;
    out["totalScore"] = s.totalScore;
    out["ballDir"] = s.ballDir;
    out["ballDx"] = s.ballDx;
    out["ballDy"] = s.ballDy;
}

Json clockJson(const Clock& clock) { return Json::array({clock.enabled(), clock.interval()}); }

void addMainWindow(Json& out, const MainWindowModel& form) {
    out["W"] = form.field.width();
    out["H"] = form.field.height();
    out["Image1"] = Json::array();
    for (const Sprite& lamp : form.lamps) out["Image1"].push_back(lamp.visible);
    out["Image2"] = Json::array();
    for (const Sprite& ball : form.targets) out["Image2"].push_back(spriteJson(ball));
    out["Image3"] = spriteJson(form.playerBall);
    out["Image4"] = Json::array();
    for (const Sprite& o : form.obstacles) out["Image4"].push_back(Json::array({o.left, o.top}));
    for (const Clock* clock : {&form.timer1, &form.timer2, &form.timer3}) {
        out[std::string(clockName(clock->id()))] = clockJson(*clock);
    }
    out["Label2"] = form.totalLabel;
    out["Label4"] = form.timeLabel;
    out["Label5"] = form.scoreLabels;
    out["Label6"] = form.nameLabels;
    out["Label7top"] = form.promptTop;
    out["printed"] = Json::array();
    for (const PrintedText& p : form.field.printed()) out["printed"].push_back(Json::array({p.x, p.y, p.text}));
    out["mnuAri"] = form.soundOnChecked;
    out["mnuNasi"] = form.soundOffChecked;
}

// Before the main window exists its controls read as null.
void addClosedMainWindow(Json& out) {
    for (const char* key : {"W", "H", "Image1", "Image2", "Image3", "Image4", "Timer1", "Timer2", "Timer3", "Label2",
                            "Label4", "Label5", "Label6", "Label7top", "printed", "mnuAri", "mnuNasi"}) {
        out[key] = nullptr;
    }
}

Json titleJson(const TitleWindowModel& title) {
    if (!title.isOpen()) return nullptr;
    Json balls = Json::array();
    for (int i = 0; i < kTitleBalls; ++i) {
        balls.push_back(Json::array({title.balls()[i].left, title.balls()[i].top, title.dx()[i], title.dy()[i]}));
    }
    return balls;
}

}  // namespace

Json dumpState(const World& world) {
    Json out = Json::object();
    addGameState(out, world.state);
    if (world.main) {
        addMainWindow(out, *world.main);
    } else {
        addClosedMainWindow(out);
    }
    out["scores"] = Json::array();
    for (const ScoreEntry& row : world.globals.scores) out["scores"].push_back(Json::array({row.score, row.name}));
    out["soundOff"] = world.globals.soundOff;
    out["pendingScore"] = world.globals.pendingScore;
    out["pendingRank"] = world.globals.pendingRank;
    out["mainOpen"] = world.mainOpen();
    out["entryOpen"] = world.entryOpen;
    out["title"] = titleJson(world.title);
    out["ended"] = world.ended;
    out["helpFile"] = world.helpFile;
    out["phase"] = phaseName(phaseOf(world));
    return out;
}

}  // namespace zzp
