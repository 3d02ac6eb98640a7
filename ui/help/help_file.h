// SPDX-License-Identifier: MIT

#pragma once

#include "ui/help/help_contents_entry.h"
#include "ui/help/help_fault.h"
#include "ui/help/help_topic.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

namespace zzp {

// The parsed contents of a help file (format: docs/help-format.md).
// A file that cannot be used is still a value: it carries the fault and a
// Japanese message for the viewer to show, never an exception.
class HelpFile {
public:
    // Reads the whole file at path; the message names the file by its base name.
    static HelpFile load(const QString& path);
    // Parses UTF-8 text; name is used in messages only.
    static HelpFile parse(QByteArrayView utf8, const QString& name);

    bool ok() const { return fault_ == HelpFault::None; }
    HelpFault fault() const { return fault_; }
    // 1-based line of the fault, 0 when the fault concerns the whole file.
    int faultLine() const { return faultLine_; }
    // Japanese description of the fault; empty when ok().
    QString errorText() const;

    // Topics in the order they appear in the file; empty unless ok().
    const std::vector<HelpTopic>& topics() const { return topics_; }
    // nullptr when there is no topic with that number.
    const HelpTopic* topic(int number) const;
    // The contents page lists every topic, in file order.
    std::vector<HelpContentsEntry> contents() const;

private:
    HelpFile(QString name, HelpFault fault, int line);
    // Adds one line (trailing blanks removed) to the topics read so far.
    HelpFault take(QStringView line, bool& inParagraph);
    HelpFault startTopic(QStringView line);

    QString name_;
    HelpFault fault_ = HelpFault::None;
    int faultLine_ = 0;
    std::vector<HelpTopic> topics_;
};

}  // namespace zzp
