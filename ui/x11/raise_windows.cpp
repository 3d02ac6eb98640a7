// SPDX-License-Identifier: MIT

#include "ui/x11/raise_windows.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace zzp {
namespace {

// A menu, tooltip or the like lives only as long as the pointer is on it.
bool isOpenWindow(const QWidget* widget) {
    return widget != nullptr && widget->isWindow() && widget->isVisible() &&
           !(widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip ||
             widget->windowType() == Qt::SplashScreen);
}

void raise(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
}

}  // namespace

void raiseEveryWindow(std::initializer_list<QWidget*> bottomToTop) {
    std::vector<QWidget*> order;
    for (QWidget* window : bottomToTop) {
        if (isOpenWindow(window)) order.push_back(window);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isOpenWindow(window) && std::ranges::find(order, window) == order.end()) order.push_back(window);
    }
    if (QWidget* modal = QApplication::activeModalWidget(); isOpenWindow(modal)) {
        std::erase(order, modal);
        order.push_back(modal);
    }
    for (QWidget* window : order) raise(*window);
    if (!order.empty()) order.back()->activateWindow();
}

}  // namespace zzp
