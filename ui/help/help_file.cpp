// SPDX-License-Identifier: MIT

#include "ui/help/help_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace zzp {
namespace {

struct FaultText {
    HelpFault fault = HelpFault::None;
    // Faults found on a line are prefixed with the file and line; the others name the file as %1.
    bool atLine = false;
    const char* text = "";
};

constexpr std::array kFaultTexts{
    FaultText{HelpFault::Missing, false, "ヘルプファイル %1 が見つかりません。"},
    FaultText{HelpFault::Unreadable, false, "ヘルプファイル %1 を読み込めません。"},
    FaultText{HelpFault::BadEncoding, false, "ヘルプファイル %1 は UTF-8 のテキストではありません。"},
    FaultText{HelpFault::TextBeforeTopic, true, "最初の見出し「# 番号 題名」より前に本文があります。"},
    FaultText{HelpFault::BadHeading, true, "見出しは「# 番号 題名」の形で、番号は 1 以上の整数で書いてください。"},
    FaultText{HelpFault::DuplicateTopic, true, "このトピック番号はすでに使われています。"},
    FaultText{HelpFault::NoTopics, false, "ヘルプファイル %1 にトピックがありません。"},
};

constexpr const char* kLinePrefix = "ヘルプファイル %1 の %2 行目: ";

// Trailing blanks (and the \r of CRLF files) never matter, so they never make a line non-empty.
QStringView withoutTrailingBlanks(QStringView line) {
    while (!line.isEmpty() && line.back().isSpace()) {
        line.chop(1);
    }
    return line;
}

std::optional<HelpTopic> heading(QStringView line) {
    static const QRegularExpression pattern(QStringLiteral(R"(^#[ \t]*([1-9][0-9]{0,5})[ \t]+(\S.*)$)"));
    // Qt 6.5 replaced match(QStringView) by matchView; matching a QString is the same on every Qt 6.
    const QRegularExpressionMatch match = pattern.match(line.toString());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return HelpTopic{match.captured(1).toInt(), match.captured(2).trimmed(), {}};
}

}  // namespace

HelpFile::HelpFile(QString name, HelpFault fault, int line) : name_(std::move(name)), fault_(fault), faultLine_(line) {}

HelpFile HelpFile::load(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.exists()) {
        return HelpFile(name, HelpFault::Missing, 0);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return HelpFile(name, HelpFault::Unreadable, 0);
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return HelpFile(name, HelpFault::Unreadable, 0);
    }
    return parse(bytes, name);
}

HelpFile HelpFile::parse(QByteArrayView utf8, const QString& name) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(utf8);
    if (decoder.hasError()) {
        return HelpFile(name, HelpFault::BadEncoding, 0);
    }
    HelpFile file(name, HelpFault::None, 0);
    bool inParagraph = false;
    int lineNumber = 0;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        const HelpFault fault = file.take(withoutTrailingBlanks(line), inParagraph);
        if (fault != HelpFault::None) {
            return HelpFile(name, fault, lineNumber);
        }
    }
    if (file.topics_.empty()) {
        return HelpFile(name, HelpFault::NoTopics, 0);
    }
    return file;
}

HelpFault HelpFile::take(QStringView line, bool& inParagraph) {
    if (line.startsWith(u';')) {
        return HelpFault::None;
    }
    if (line.isEmpty()) {
        inParagraph = false;
        return HelpFault::None;
    }
    if (line.startsWith(u'#')) {
        inParagraph = false;
        return startTopic(line);
    }
    if (topics_.empty()) {
        return HelpFault::TextBeforeTopic;
    }
    QStringList& paragraphs = topics_.back().paragraphs;
    if (inParagraph) {
        paragraphs.back() += u'\n' + line.toString();
    } else {
        paragraphs.append(line.toString());
    }
    inParagraph = true;
    return HelpFault::None;
}

HelpFault HelpFile::startTopic(QStringView line) {
    std::optional<HelpTopic> started = heading(line);
    if (!started) {
        return HelpFault::BadHeading;
    }
    if (topic(started->number) != nullptr) {
        return HelpFault::DuplicateTopic;
    }
    topics_.push_back(std::move(*started));
    return HelpFault::None;
}

QString HelpFile::errorText() const {
    const auto found = std::ranges::find(kFaultTexts, fault_, &FaultText::fault);
    if (found == kFaultTexts.end()) {
        return {};
    }
    const QString text = QString::fromUtf8(found->text);
    if (found->atLine) {
        return QString::fromUtf8(kLinePrefix).arg(name_, QString::number(faultLine_)) + text;
    }
    return text.arg(name_);
}

const HelpTopic* HelpFile::topic(int number) const {
    const auto found = std::ranges::find(topics_, number, &HelpTopic::number);
    return found == topics_.end() ? nullptr : &*found;
}

std::vector<HelpContentsEntry> HelpFile::contents() const {
    std::vector<HelpContentsEntry> entries;
    entries.reserve(topics_.size());
    for (const HelpTopic& topic : topics_) {
        entries.push_back({topic.number, topic.title});
    }
    return entries;
}

}  // namespace zzp
