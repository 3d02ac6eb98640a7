// SPDX-License-Identifier: MIT

#include "ui/ports/message_box_port.h"

#include <QMessageBox>

namespace zzp {

void MessageBoxPort::showMessage(std::string_view text) {
    const QString message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (mode_ == Mode::WaitForOk) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zing!Zing!Pom"), message, QMessageBox::Ok);
        box.exec();
        return;
    }
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Zing!Zing!Pom"), message, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

}  // namespace zzp
