#pragma once

#include <QMainWindow>

namespace plx {

// The application's main window. Empty until document windows exist.
class PlxMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PlxMainWindow(QWidget* parent = nullptr);
};

}  // namespace plx
