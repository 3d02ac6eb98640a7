// SPDX-License-Identifier: MIT

#include "ui/message_box_port.h"

#include <QMessageBox>

namespace zzp {

void MessageBoxPort::showMessage(std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zing!Zing!Pom"),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok);
    box.exec();
}

}  // namespace zzp
