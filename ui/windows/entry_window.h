// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QWidget>

class QCloseEvent;
class QLineEdit;
class QPushButton;

namespace zzp {

// The small window a high score's name is typed into. It is not modal: the
// main window stays usable while it is open.
class EntryWindow : public QWidget {
    Q_OBJECT

public:
    EntryWindow();

    // Shows it in the middle of the screen with the name box focused.
    void open();

signals:
    void okClicked(const QString& name);
    // The frame's close box.
    void closeBoxClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* nameBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace zzp
