// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace zzp {

// A line of the contents page: the topic it opens and the title it shows.
struct HelpContentsEntry {
    int topic = 0;
    QString title;
};

}  // namespace zzp
