// SPDX-License-Identifier: MIT

#include "ui/windows/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <string_view>

#include "core/messages.h"
#include "ui/windows/game_font.h"
#include "ui/windows/key_preview.h"
#include "ui/windows/laid_out_label.h"
#include "ui/windows/menu_bar_style.h"
#include "ui/windows/pictures.h"
#include "ui/windows/play_field_view.h"
#include "ui/windows/sprite_layer.h"
#include "ui/windows/sprite_view.h"
#include "ui/windows/surface_colours.h"
#include "ui/windows/twips.h"
#include "ui/x11/screen_placement.h"

namespace zzp {
namespace {

constexpr QRgb kWindowColour = qRgb(192, 64, 0);
constexpr TwipsRect kInnerArea{0, 0, 8745, 6765};
constexpr TwipsRect kIndicatorBox{2610, 30, 735, 705};
constexpr TwipsRect kFieldPlace{30, 780, kFieldWidth, kFieldHeight};
constexpr TwipsRect kPromptPlace{1590, kPromptShownTop, 5325, 435};
constexpr FontStyle kPromptFont{18, true};

enum class BandText { Heading, Total, Time, Score, Name };

struct BandLabel {
    const char* name;
    TwipsRect place;
    const char* caption;
    double points;
    Qt::Alignment alignment;
    BandText shows;
    int row;
};

constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;

// The score band: two headings with the total and the time left under them,
// and the scoreboard as two columns of two rows, score then name.
constexpr std::array<BandLabel, kBandLabels> kBand{{
    {"Label1", {60, 60, 1275, 255}, "得点", 11.25, kCentred, BandText::Heading, 0},
    {"Label2", {60, 390, 1275, 345}, "0", 14.25, kCentred, BandText::Total, 0},
    {"Label3", {1410, 60, 975, 255}, "残り時間", 11.25, kCentred, BandText::Heading, 0},
    {"Label4", {1410, 360, 975, 405}, "Label4", 14.25, kCentred, BandText::Time, 0},
    {"Label5(0)", {3480, 90, 765, 285}, "Label5", 11.25, kCentred, BandText::Score, 0},
    {"Label5(1)", {3480, 450, 765, 285}, "Label5", 11.25, kCentred, BandText::Score, 1},
    {"Label5(2)", {6060, 90, 735, 285}, "Label5", 11.25, kCentred, BandText::Score, 2},
    {"Label5(3)", {6060, 450, 735, 285}, "Label5", 11.25, kCentred, BandText::Score, 3},
    {"Label6(0)", {4290, 90, 1725, 285}, "Label6", 11.25, kLeft, BandText::Name, 0},
    {"Label6(1)", {4290, 450, 1725, 285}, "Label6", 11.25, kLeft, BandText::Name, 1},
    {"Label6(2)", {6840, 90, 1725, 285}, "Label6", 11.25, kLeft, BandText::Name, 2},
    {"Label6(3)", {6840, 450, 1725, 285}, "Label6", 11.25, kLeft, BandText::Name, 3},
}};

// The lowest of the labels whose texts change and that the design sets at
// `points`: fitted to it, they all keep one size, so a stand-in face too tall
// for one of them does not draw the total smaller than the time left beside it.
constexpr double lowestChangingLabel(double points) {
    double lowest = 0;
    for (const BandLabel& label : kBand) {
        if (label.shows == BandText::Heading || label.points != points) continue;
        if (lowest == 0 || label.place.height < lowest) lowest = label.place.height;
    }
    return lowest;
}

const std::string* shownText(const MainWindowModel& model, const BandLabel& label) {
    switch (label.shows) {
        case BandText::Heading:
            return nullptr;
        case BandText::Total:
            return &model.totalLabel;
        case BandText::Time:
            return &model.timeLabel;
        case BandText::Score:
            return &model.scoreLabels.at(label.row);
        case BandText::Name:
            return &model.nameLabels.at(label.row);
    }
    return nullptr;
}

QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

SpriteView* addSprite(const QString& picture, const QString& name, QWidget& parent) {
    auto* sprite = new SpriteView(picture, &parent);
    sprite->setObjectName(name);
    return sprite;
}

constexpr bool isSoundCommand(MenuCommand command) {
    return command == MenuCommand::SoundOn || command == MenuCommand::SoundOff;
}

}  // namespace

MainWindow::MainWindow() {
    setWindowTitle(QStringLiteral("Zing!Zing!Pom"));
    setWindowIcon(gameIcon());
    auto* surface = new QWidget(this);
    colourSurface(*surface, QColor(kWindowColour), Qt::black);
    setCentralWidget(surface);
    buildScoreBand(*surface);
    buildIndicatorBox(*surface);
    buildField(*surface);
    buildMenus();
    const QSize inner = pixelRect(kInnerArea).size();
    resize(inner.width(), inner.height() + menuBar()->sizeHint().height());
    create();
    auto* preview = new KeyPreview(*windowHandle(), this);
    connect(preview, &KeyPreview::keyDown, this, &MainWindow::keyDown);
    connect(preview, &KeyPreview::keyUp, this, &MainWindow::keyUp);
}

void MainWindow::buildScoreBand(QWidget& surface) {
    for (std::size_t i = 0; i < kBand.size(); ++i) {
        const BandLabel& band = kBand[i];
        auto* label = new LaidOutLabel(text(band.caption), &surface);
        label->setObjectName(QLatin1String(band.name));
        label->setGeometry(pixelRect(band.place));
        // Of a fixed size, a label's new text asks its parent for no new layout.
        label->setFixedSize(label->size());
        // Only the headings keep their first caption and are fitted to it; the
        // others fit any text by height, alike at their design size.
        const bool heading = band.shows == BandText::Heading;
        const QString fixedText = heading ? label->text() : QString();
        const QSize room = heading ? label->size() : QSize(label->width(), pixels(lowestChangingLabel(band.points)));
        label->setFont(fittedFont(gameFont(FontRole::ProportionalGothic, {band.points, true}), fixedText, room));
        label->setAlignment(band.alignment);
        colourSurface(*label, QColor(kWindowColour), Qt::black);
        band_[i] = label;
        bandShown_[i] = band.caption;
    }
}

void MainWindow::buildIndicatorBox(QWidget& surface) {
    auto* box = new QWidget(&surface);
    box->setObjectName(QStringLiteral("Picture2"));
    box->setGeometry(pixelRect(kIndicatorBox));
    colourSurface(*box, Qt::black, Qt::white);
    for (int i = 0; i < kTargetBalls; ++i) {
        lamps_[i] = addSprite(lampPicture(kTargetColours[i]), indexed("Image1", i), *box);
    }
}

// The prompt lies at the bottom, under the pictures: the obstacles 11 to 0,
// the player's ball and the target balls 4 to 0, each added on top.
void MainWindow::buildField(QWidget& surface) {
    field_ = new PlayFieldView(&surface);
    field_->setObjectName(QStringLiteral("Picture1"));
    field_->setGeometry(pixelRect(kFieldPlace));
    prompt_ = new QLabel(text(kStartPrompt), field_);
    prompt_->setObjectName(QStringLiteral("Label7"));
    prompt_->setGeometry(pixelRect(kPromptPlace));
    prompt_->setFont(fittedFont(gameFont(FontRole::Mincho, kPromptFont), prompt_->text(), prompt_->size()));
    prompt_->setAlignment(kLeft);
    colourSurface(*prompt_, Qt::black, Qt::white);
    sprites_ = new SpriteLayer(*field_);
    for (int i = kObstacles - 1; i >= 0; --i) obstacles_[i] = sprites_->add(QLatin1String(kObstaclePicture));
    playerBall_ = sprites_->add(ballPicture(kPlayerColour));
    for (int i = kTargetBalls - 1; i >= 0; --i) targets_[i] = sprites_->add(ballPicture(kTargetColours[i]));
    connect(sprites_, &SpriteLayer::pressed, this, [this](int sprite, int button) {
        if (sprite == playerBall_) emit playerBallPressed(button);
    });
}

// Each entry belongs to the last bar menu above it, or at depth 2 to the last
// submenu; an entry without a command at depth 1 opens a submenu.
void MainWindow::buildMenus() {
    auto* style = new MenuBarStyle();
    style->setParent(menuBar());
    menuBar()->setStyle(style);
    menuBar()->setFont(menuFont());
    QMenu* barMenu = nullptr;
    QMenu* subMenu = nullptr;
    for (const MenuEntry& entry : kMenuTree) {
        const QString caption = text(entry.caption);
        if (entry.depth == 0) {
            barMenu = menuBar()->addMenu(caption);
            barMenu->setObjectName(text(entry.name));
            barMenu->setFont(menuFont());
            continue;
        }
        QMenu* menu = entry.depth == 1 ? barMenu : subMenu;
        if (caption == QLatin1String("-")) {
            menu->addSeparator()->setObjectName(text(entry.name));
        } else if (entry.command) {
            addCommand(*menu, entry);
        } else {
            subMenu = menu->addMenu(caption);
            subMenu->setObjectName(text(entry.name));
            subMenu->setFont(menuFont());
        }
    }
}

void MainWindow::addCommand(QMenu& menu, const MenuEntry& entry) {
    const MenuCommand command = *entry.command;
    QAction* action = menu.addAction(text(entry.caption));
    action->setObjectName(text(entry.name));
    action->setCheckable(isSoundCommand(command));
    connect(action, &QAction::triggered, this, [this, command] {
        checkShown_[static_cast<std::size_t>(command)].reset();
        emit menuChosen(command);
    });
    actions_[static_cast<std::size_t>(command)] = action;
}

void MainWindow::sync(const MainWindowModel& model) {
    for (std::size_t i = 0; i < kBand.size(); ++i) {
        if (const std::string* shown = shownText(model, kBand[i])) showText(i, *shown);
    }
    for (int i = 0; i < kTargetBalls; ++i) {
        lamps_[i]->sync(model.lamps[i]);
        sprites_->sync(targets_[i], model.targets[i]);
    }
    for (int i = 0; i < kObstacles; ++i) sprites_->sync(obstacles_[i], model.obstacles[i]);
    sprites_->sync(playerBall_, model.playerBall);
    sprites_->showChanges();
    if (model.promptTop != promptShown_) {
        promptShown_ = model.promptTop;
        prompt_->move(prompt_->x(), pixels(promptShown_));
    }
    field_->sync(model.field);
    showChecked(MenuCommand::SoundOn, model.soundOnChecked);
    showChecked(MenuCommand::SoundOff, model.soundOffChecked);
}

void MainWindow::showText(std::size_t label, const std::string& shown) {
    if (bandShown_[label] == shown) return;
    bandShown_[label] = shown;
    band_[label]->setText(text(shown));
}

void MainWindow::showChecked(MenuCommand command, bool checked) {
    std::optional<bool>& shown = checkShown_[static_cast<std::size_t>(command)];
    if (shown == checked) return;
    shown = checked;
    action(command).setChecked(checked);
}

void MainWindow::centre() { centreOnScreen(*this); }

// Closing by any means runs the exit sequence, which ends the program.
void MainWindow::closeEvent(QCloseEvent* event) {
    emit closing();
    event->accept();
}

}  // namespace zzp
