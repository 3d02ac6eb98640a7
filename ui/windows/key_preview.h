// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QWindow;

namespace zzp {

// Sees every key press of a window before any of its widgets does, whichever
// of them has the focus, and passes it on untouched.
class KeyPreview : public QObject {
    Q_OBJECT

public:
    KeyPreview(QWindow& window, QObject* parent);

signals:
    void keyDown(int code);
    void keyUp(int code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zzp
