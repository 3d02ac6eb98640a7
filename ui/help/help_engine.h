// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace zzp {

class HelpViewer;

// What the game asks of its help: open the contents, open a topic, close at exit.
// The file is read afresh on every request, so an edited help file shows at once.
// Needs a QApplication while the viewer exists.
class HelpEngine {
public:
    // Where a new viewer first stands, set before it is first shown; left to
    // the window manager when empty.
    using Placement = std::function<void(QWidget& viewer)>;

    explicit HelpEngine(Placement place = {});
    ~HelpEngine();
    HelpEngine(const HelpEngine&) = delete;
    HelpEngine& operator=(const HelpEngine&) = delete;

    void showContents(const QString& path);
    // A topic the file does not have shows the contents.
    void showTopic(const QString& path, int topic);
    // Closes the viewer if it is open; harmless otherwise.
    void quit();

    bool isOpen() const;
    // The help window, nullptr until help was first asked for.
    HelpViewer* viewer() const { return viewer_.get(); }

private:
    HelpViewer& load(const QString& path);
    void bringToFront();

    Placement place_;
    std::unique_ptr<HelpViewer> viewer_;
};

}  // namespace zzp
