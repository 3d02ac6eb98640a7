// SPDX-License-Identifier: MIT

// The yardstick for the game's memory: the minimal window of
// minimal_window.cpp, showing the game's own Japanese texts in the game's
// fonts (the menu bar, the score band's headings, the start prompt, a
// round-end message and the title line), so that the fonts' share of memory
// is the same on both sides. Given a sound folder, it also connects to the
// sound server and puts one cue (pon.wav) into its cache, as the game does:
// the floor for a program with sound.
// usage: zzp_texts_window [SOUND_FOLDER]

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string_view>

#include "core/menu_command.h"
#include "core/messages.h"
#include "ui/sound/cue_player.h"
#include "ui/windows/game_font.h"

namespace {

QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

void addLine(QVBoxLayout& lines, std::string_view caption, zzp::FontRole role, zzp::FontStyle style) {
    auto* label = new QLabel(text(caption));
    label->setFont(zzp::gameFont(role, style));
    label->setStyleSheet(QStringLiteral("color: white"));
    lines.addWidget(label);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::unique_ptr<zzp::CuePlayer> sound;
    if (argc > 1) {
        sound = std::make_unique<zzp::CuePlayer>(argv[1]);
        sound->prepare("pon.wav");
    }
    QMainWindow window;
    window.menuBar()->setFont(zzp::menuFont());
    for (const zzp::MenuEntry& entry : zzp::kMenuTree) {
        if (entry.depth == 0) window.menuBar()->addMenu(text(entry.caption));
    }
    auto* field = new QWidget;
    field->setFixedSize(579, 397);
    field->setAutoFillBackground(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Window, Qt::black);
    field->setPalette(palette);
    auto* lines = new QVBoxLayout(field);
    using zzp::FontRole;
    addLine(*lines, "得点 残り時間 0123456789", FontRole::ProportionalGothic, {14.25, true});
    addLine(*lines, zzp::kStartPrompt, FontRole::Mincho, {18, true});
    addLine(*lines, zzp::kLostTail, FontRole::ProportionalMincho, {15.75, true});
    addLine(*lines, "Zing!Zing!Pom Ver1.0", FontRole::ProportionalGothic, {21.75, true, true});
    window.setCentralWidget(field);
    window.show();
    return app.exec();
}
