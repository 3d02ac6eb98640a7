// SPDX-License-Identifier: MIT

#include "ui/help/help_viewer.h"

#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "ui/windows/game_font.h"

namespace zzp {
namespace {

// Logical pixels: Qt scales them for high-DPI screens.
constexpr int kWidth = 520;
constexpr int kHeight = 420;
// Kanji need a little more size than Latin text to stay legible.
constexpr int kMinimumPointSize = 10;
constexpr int kContentsSpacing = 3;

// The game's own Gothic faces first, so kana and kanji never fall back to boxes.
QFont japaneseFont(const QFont& base) {
    QStringList families = fontFamilies(FontRole::ProportionalGothic);
    families.append(base.families());
    QFont font = base;
    font.setFamilies(families);
    font.setPointSize(std::max(base.pointSize(), kMinimumPointSize));
    return font;
}

// Paragraph lines are shown as written: their breaks and indents lay out key lists.
QString topicHtml(const HelpTopic& topic) {
    QString html = QStringLiteral("<h2>%1</h2>").arg(topic.title.toHtmlEscaped());
    for (const QString& paragraph : topic.paragraphs) {
        html += QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(paragraph.toHtmlEscaped());
    }
    return html;
}

}  // namespace

HelpViewer::HelpViewer(HelpFile file, QWidget* parent) : QWidget(parent, Qt::Window), file_(std::move(file)) {
    setWindowTitle(QStringLiteral("Zing!Zing!Pom ヘルプ"));
    setFont(japaneseFont(font()));
    resize(kWidth, kHeight);

    pages_ = new QStackedWidget(this);
    contentsPage_ = makeContentsPage();
    topicPage_ = makeTopicPage();
    errorPage_ = makeErrorPage();
    pages_->addWidget(contentsPage_);
    pages_->addWidget(topicPage_);
    pages_->addWidget(errorPage_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);

    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, this, &HelpViewer::showContents);
    fillContents();
    showContents();
}

QWidget* HelpViewer::makeContentsPage() {
    auto* page = new QWidget;
    auto* heading = new QLabel(QStringLiteral("<h2>目次</h2>"), page);
    contentsList_ = new QListWidget(page);
    contentsList_->setObjectName(QStringLiteral("contentsList"));
    contentsList_->setSpacing(kContentsSpacing);
    connect(contentsList_, &QListWidget::itemClicked, this, &HelpViewer::openItem);
    connect(contentsList_, &QListWidget::itemActivated, this, &HelpViewer::openItem);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(contentsList_);
    return page;
}

QWidget* HelpViewer::makeTopicPage() {
    auto* page = new QWidget;
    topicView_ = new QTextBrowser(page);
    topicView_->setObjectName(QStringLiteral("topicView"));
    topicView_->setOpenLinks(false);
    auto* back = new QPushButton(QStringLiteral("目次に戻る"), page);
    back->setObjectName(QStringLiteral("backButton"));
    connect(back, &QPushButton::clicked, this, &HelpViewer::showContents);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(topicView_);
    layout->addWidget(back, 0, Qt::AlignLeft);
    return page;
}

QWidget* HelpViewer::makeErrorPage() {
    auto* page = new QWidget;
    errorLabel_ = new QLabel(page);
    errorLabel_->setObjectName(QStringLiteral("errorText"));
    errorLabel_->setWordWrap(true);
    errorLabel_->setTextFormat(Qt::PlainText);
    errorLabel_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(errorLabel_);
    return page;
}

void HelpViewer::setHelpFile(HelpFile file) {
    file_ = std::move(file);
    fillContents();
    showContents();
}

void HelpViewer::fillContents() {
    contentsList_->clear();
    for (const HelpContentsEntry& entry : file_.contents()) {
        auto* item = new QListWidgetItem(entry.title, contentsList_);
        item->setData(Qt::UserRole, entry.topic);
    }
    errorLabel_->setText(file_.errorText());
}

void HelpViewer::showContents() {
    current_.reset();
    pages_->setCurrentWidget(file_.ok() ? contentsPage_ : errorPage_);
}

void HelpViewer::showTopic(int number) {
    const HelpTopic* topic = file_.topic(number);
    if (topic == nullptr) {
        showContents();
        return;
    }
    topicView_->setHtml(topicHtml(*topic));
    current_ = number;
    pages_->setCurrentWidget(topicPage_);
}

void HelpViewer::openItem(const QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toInt()); }

bool HelpViewer::showsContents() const { return pages_->currentWidget() == contentsPage_; }

bool HelpViewer::showsError() const { return pages_->currentWidget() == errorPage_; }

}  // namespace zzp
