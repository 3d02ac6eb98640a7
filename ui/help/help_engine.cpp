// SPDX-License-Identifier: MIT

#include "ui/help/help_engine.h"

#include "ui/help/help_file.h"
#include "ui/help/help_viewer.h"

#include <utility>

namespace zzp {

HelpEngine::HelpEngine(Placement place) : place_(std::move(place)) {}

HelpEngine::~HelpEngine() = default;

void HelpEngine::showContents(const QString& path) {
    load(path).showContents();
    bringToFront();
}

void HelpEngine::showTopic(const QString& path, int topic) {
    load(path).showTopic(topic);
    bringToFront();
}

void HelpEngine::quit() {
    if (viewer_) {
        viewer_->close();
    }
}

bool HelpEngine::isOpen() const { return viewer_ && viewer_->isVisible(); }

HelpViewer& HelpEngine::load(const QString& path) {
    HelpFile file = HelpFile::load(path);
    if (viewer_) {
        viewer_->setHelpFile(std::move(file));
    } else {
        viewer_ = std::make_unique<HelpViewer>(std::move(file));
        if (place_) place_(*viewer_);
    }
    return *viewer_;
}

void HelpEngine::bringToFront() {
    viewer_->setWindowState(viewer_->windowState() & ~Qt::WindowMinimized);
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
}

}  // namespace zzp
