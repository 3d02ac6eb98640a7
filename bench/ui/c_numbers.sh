# SPDX-License-Identifier: MIT
# Sourced by the benches. The probes write their numbers with a dot; mawk and
# sort -g read and write numbers in the locale's form (a decimal comma in
# de_DE: "12.5" reads as 12, and a median prints "12,5"), so both run in the
# C locale whatever locale the bench and the game run in.
awk() { LC_ALL=C command awk "$@"; }
sort() { LC_ALL=C command sort "$@"; }
