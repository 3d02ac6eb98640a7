// SPDX-License-Identifier: MIT

#pragma once

namespace zzp {

// Why a help file could not be used; None when it parsed cleanly.
enum class HelpFault {
    None,
    Missing,
    Unreadable,
    BadEncoding,
    TextBeforeTopic,
    BadHeading,
    DuplicateTopic,
    NoTopics,
};

}  // namespace zzp
