// SPDX-License-Identifier: MIT

#include "ui/windows/entry_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "scores/name_limit.h"
#include "ui/windows/game_font.h"
#include "ui/windows/name_validator.h"
#include "ui/windows/pictures.h"
#include "ui/windows/twips.h"
#include "ui/x11/screen_placement.h"

namespace zzp {
namespace {

constexpr TwipsRect kInnerArea{0, 0, 2805, 1155};
constexpr TwipsRect kNameLabel{30, 240, 645, 315};
constexpr TwipsRect kNameBox{690, 150, 1995, 435};
constexpr TwipsRect kOkButton{240, 690, 2355, 375};
constexpr FontStyle kControlFont{14.25, false};

// A title bar with its menu and close box, but no minimise or maximise.
constexpr Qt::WindowFlags kFrame =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

}  // namespace

EntryWindow::EntryWindow() : QWidget(nullptr, kFrame) {
    setWindowTitle(QStringLiteral("Zing!Zing!Pom 高得点者登録"));
    setWindowIcon(pictureIcon(lampPicture("red")));
    resize(pixelRect(kInnerArea).size());
    setFont(gameFont(FontRole::ProportionalGothic, kControlFont));
    auto* label = new QLabel(QStringLiteral("名前"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(pixelRect(kNameLabel));
    label->setFont(fittedFont(font(), label->text(), label->size()));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName(QStringLiteral("Text1"));
    nameBox_->setGeometry(pixelRect(kNameBox));
    nameBox_->setMaxLength(static_cast<int>(kMaxNameChars));
    nameBox_->setValidator(new NameValidator(nameBox_));
    // Enter must not stand for the button.
    okButton_ = new QPushButton(QStringLiteral("ＯＫ"), this);
    okButton_->setObjectName(QStringLiteral("Command1"));
    okButton_->setGeometry(pixelRect(kOkButton));
    okButton_->setDefault(false);
    okButton_->setAutoDefault(false);
    connect(okButton_, &QPushButton::clicked, this, [this] { emit okClicked(nameBox_->text()); });
    nameBox_->setFocus();
}

// Placed before it is shown, so that it appears where it stays.
void EntryWindow::open() {
    centreOnScreen(*this);
    show();
    raise();
    activateWindow();
}

void EntryWindow::closeEvent(QCloseEvent* event) {
    emit closeBoxClicked();
    event->accept();
}

}  // namespace zzp
