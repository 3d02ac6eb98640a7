// SPDX-License-Identifier: MIT

// The yardstick for the game's start-up and memory: the least a Qt Widgets
// game window can be, a main window with a menu bar over a black field.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("Game")->addAction("Start");
    auto* field = new QWidget;
    field->setFixedSize(579, 397);
    field->setAutoFillBackground(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Window, Qt::black);
    field->setPalette(palette);
    window.setCentralWidget(field);
    window.show();
    return app.exec();
}
