#pragma once
// The main frame: a multiple-document window whose menus and toolbar come
// with the start-up windows.
#include <QMainWindow>

class QMdiArea;

class MDIPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIPrincipal(QWidget* padre = nullptr);
    QMdiArea* area() const { return area_; }

private:
    QMdiArea* area_;
};
