// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace zzp {

// One numbered page of the help file. Each paragraph keeps its own line
// breaks and leading spaces, so key lists can be laid out in the text itself.
struct HelpTopic {
    int number = 0;
    QString title;
    QStringList paragraphs;
};

}  // namespace zzp
