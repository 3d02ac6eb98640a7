// SPDX-License-Identifier: MIT

#pragma once

#include "ui/help/help_file.h"

#include <QWidget>

#include <optional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QTextBrowser;

namespace zzp {

// The help window: a contents page listing the topics, a page showing one
// topic, and an error page for a help file that could not be used.
// It is a normal top-level window, so the game goes on while it is open.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit HelpViewer(HelpFile file, QWidget* parent = nullptr);

    // Replaces the text on show and goes to its contents (or its error) page.
    void setHelpFile(HelpFile file);
    void showContents();
    // A topic the file does not have shows the contents instead.
    void showTopic(int number);

    // The topic on display; nullopt on the contents and error pages.
    std::optional<int> currentTopic() const { return current_; }
    bool showsContents() const;
    bool showsError() const;

private:
    QWidget* makeContentsPage();
    QWidget* makeTopicPage();
    QWidget* makeErrorPage();
    void fillContents();
    void openItem(const QListWidgetItem* item);

    HelpFile file_;
    std::optional<int> current_;
    QStackedWidget* pages_ = nullptr;
    QListWidget* contentsList_ = nullptr;
    QTextBrowser* topicView_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QWidget* contentsPage_ = nullptr;
    QWidget* topicPage_ = nullptr;
    QWidget* errorPage_ = nullptr;
};

}  // namespace zzp
